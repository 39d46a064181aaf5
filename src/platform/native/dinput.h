// Stand-in for the DirectInput 8 ANSI interfaces in builds without the
// Windows SDK: the records, constants and methods the library and the virtual
// controllers' model use, with the SDK's names, values and signatures. No
// vtable order is promised; only our fakes implement them.
#pragma once

#include <cstdint>

#include "platform/native/win32_types.h"

// Device classes and types, enumeration flags.
constexpr DWORD DI8DEVCLASS_ALL = 0;
constexpr DWORD DI8DEVCLASS_DEVICE = 1;
constexpr DWORD DI8DEVCLASS_POINTER = 2;
constexpr DWORD DI8DEVCLASS_KEYBOARD = 3;
constexpr DWORD DI8DEVCLASS_GAMECTRL = 4;
constexpr DWORD DI8DEVTYPE_DEVICE = 0x11;
constexpr DWORD DI8DEVTYPE_GAMEPAD = 0x15;
constexpr DWORD DI8DEVTYPE_SUPPLEMENTAL = 0x1C;
// A dwDevType carries the type in its low byte and the subtype in the byte above, so a standard
// gamepad is 0x15 | (2 << 8) = 0x215.
constexpr DWORD DI8DEVTYPEGAMEPAD_STANDARD = 2;
constexpr DWORD DIEDFL_ALLDEVICES = 0x0;
constexpr DWORD DIEDFL_ATTACHEDONLY = 0x1;
constexpr DWORD DIEDFL_FORCEFEEDBACK = 0x100;
constexpr DWORD DIEDFL_INCLUDEALIASES = 0x10000;
constexpr DWORD DIEDFL_INCLUDEPHANTOMS = 0x20000;
constexpr DWORD DIEDFL_INCLUDEHIDDEN = 0x40000;
constexpr BOOL DIENUM_CONTINUE = 1;
constexpr BOOL DIENUM_STOP = 0;

// Data formats and objects.
constexpr DWORD DIDF_ABSAXIS = 0x1;
constexpr DWORD DIDF_RELAXIS = 0x2;
constexpr DWORD DIDFT_ALL = 0x0;
constexpr DWORD DIDFT_RELAXIS = 0x1;
constexpr DWORD DIDFT_ABSAXIS = 0x2;
// The union of the relative and absolute bits: masking an object's type with it accepts either
// kind of axis. DIDFT_BUTTON joins the push and toggle bits in the same way.
constexpr DWORD DIDFT_AXIS = 0x3;
constexpr DWORD DIDFT_PSHBUTTON = 0x4;
constexpr DWORD DIDFT_TGLBUTTON = 0x8;
constexpr DWORD DIDFT_BUTTON = 0xC;
constexpr DWORD DIDFT_POV = 0x10;
constexpr DWORD DIDFT_COLLECTION = 0x40;
constexpr DWORD DIDFT_NODATA = 0x80;
// Bits 8 to 23, the whole instance field, are set, which DIDFT_GETINSTANCE reads back as 0xFFFF.
// DIDFT_NOCOLLECTION has the same value, so the bits alone cannot tell the two apart.
constexpr DWORD DIDFT_ANYINSTANCE = 0x00FFFF00;
constexpr DWORD DIDFT_NOCOLLECTION = 0x00FFFF00;
constexpr DWORD DIDFT_FFACTUATOR = 0x01000000;
constexpr DWORD DIDFT_FFEFFECTTRIGGER = 0x02000000;
constexpr DWORD DIDFT_VENDORDEFINED = 0x04000000;
constexpr DWORD DIDFT_ALIAS = 0x08000000;
constexpr DWORD DIDFT_OUTPUT = 0x10000000;
// Sits in the top bit, clear of the type and instance bits, so adding it to a data format entry
// does not change which object the entry asks for.
constexpr DWORD DIDFT_OPTIONAL = 0x80000000;
// Places the instance number above the type byte and drops bits beyond sixteen. Instance 3 becomes
// 0x300, and with DIDFT_PSHBUTTON the object type is 0x304.
constexpr DWORD DIDFT_MAKEINSTANCE(DWORD n) {
    return (n & 0xFFFF) << 8;
}
// Undoes DIDFT_MAKEINSTANCE and discards the flag bits above 23: 0x80000304 gives 3.
constexpr DWORD DIDFT_GETINSTANCE(DWORD type) {
    return (type >> 8) & 0xFFFF;
}
constexpr DWORD DIDOI_ASPECTPOSITION = 0x100;
constexpr DWORD DIDOI_ASPECTMASK = 0xF00;

// Properties.
constexpr DWORD DIPH_DEVICE = 0;
constexpr DWORD DIPH_BYOFFSET = 1;
constexpr DWORD DIPH_BYID = 2;
constexpr DWORD DIPH_BYUSAGE = 3;
constexpr DWORD DIPROPAXISMODE_ABS = 0;
constexpr DWORD DIPROPAXISMODE_REL = 1;

// Capabilities and cooperation.
constexpr DWORD DIDC_ATTACHED = 0x1;
constexpr DWORD DIDC_POLLEDDEVICE = 0x2;
constexpr DWORD DIDC_POLLEDDATAFORMAT = 0x8;
// A cooperative level takes one flag from the exclusive pair and one from the foreground pair;
// DISCL_NOWINKEY may be added.
constexpr DWORD DISCL_EXCLUSIVE = 0x1;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
constexpr DWORD DISCL_FOREGROUND = 0x4;
constexpr DWORD DISCL_BACKGROUND = 0x8;
constexpr DWORD DISCL_NOWINKEY = 0x10;

constexpr HRESULT DI_OK = S_OK;
// Shares the value 1 with DI_NOTATTACHED and passes SUCCEEDED, so code that must tell it from
// DI_OK has to compare the result itself.
constexpr HRESULT DI_NOEFFECT = S_FALSE;
constexpr HRESULT DI_NOTATTACHED = S_FALSE;
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047Eu);
constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = static_cast<HRESULT>(0x80070481u);
constexpr HRESULT DIERR_NOTINITIALIZED = static_cast<HRESULT>(0x80070015u);
constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DIERR_NOINTERFACE = E_NOINTERFACE;
constexpr HRESULT DIERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DIERR_UNSUPPORTED = E_NOTIMPL;
// Equal to DIERR_OTHERAPPHASPRIO: the method called decides the meaning, and one switch cannot
// have a case for both.
constexpr HRESULT DIERR_READONLY = E_ACCESSDENIED;
constexpr HRESULT DIERR_NOTFOUND = static_cast<HRESULT>(0x80070002u);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AAu);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_DEVICENOTREG = REGDB_E_CLASSNOTREG;
constexpr HRESULT DIERR_OTHERAPPHASPRIO = E_ACCESSDENIED;
constexpr HRESULT DIERR_NOTBUFFERED = static_cast<HRESULT>(0x80040207u);
constexpr HRESULT DIERR_UNPLUGGED = static_cast<HRESULT>(0x80040209u);

constexpr int MAX_PATH = 260;

using LPGUID = GUID*;

// The caller fills dwSize before the call, and that size tells which version of the record there
// is room for: 580 bytes here, 560 for the DirectX 3 form.
struct DIDEVICEINSTANCEA {
    DWORD dwSize;
    GUID guidInstance;
    GUID guidProduct;
    DWORD dwDevType;
    CHAR tszInstanceName[MAX_PATH];
    CHAR tszProductName[MAX_PATH];
    GUID guidFFDriver;
    WORD wUsagePage;
    WORD wUsage;
};
using LPCDIDEVICEINSTANCEA = const DIDEVICEINSTANCEA*;

// The DirectX 3 record: the same fields up to the product name.
struct DIDEVICEINSTANCE_DX3A {
    DWORD dwSize;
    GUID guidInstance;
    GUID guidProduct;
    DWORD dwDevType;
    CHAR tszInstanceName[MAX_PATH];
    CHAR tszProductName[MAX_PATH];
};

struct DIDEVICEOBJECTINSTANCEA {
    DWORD dwSize;
    GUID guidType;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
    CHAR tszName[MAX_PATH];
    DWORD dwFFMaxForce;
    DWORD dwFFForceResolution;
    WORD wCollectionNumber;
    WORD wDesignatorIndex;
    WORD wUsagePage;
    WORD wUsage;
    DWORD dwDimension;
    WORD wExponent;
    WORD wReportId;
};
using LPCDIDEVICEOBJECTINSTANCEA = const DIDEVICEOBJECTINSTANCEA*;

// The DirectX 3 record: the same fields up to the name.
struct DIDEVICEOBJECTINSTANCE_DX3A {
    DWORD dwSize;
    GUID guidType;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
    CHAR tszName[MAX_PATH];
};

using LPDIENUMDEVICESCALLBACKA = BOOL(CALLBACK*)(LPCDIDEVICEINSTANCEA, LPVOID);
using LPDIENUMDEVICEOBJECTSCALLBACKA = BOOL(CALLBACK*)(LPCDIDEVICEOBJECTINSTANCEA, LPVOID);

// One entry of a data format. A null pguid puts no condition on the object's GUID, dwType narrows
// the choice by kind and instance, and dwOfs is the byte offset of the value in the host's state
// record.
struct DIOBJECTDATAFORMAT {
    const GUID* pguid;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
};
using LPDIOBJECTDATAFORMAT = DIOBJECTDATAFORMAT*;

// The rgodf pointer makes this record 24 bytes in a 32-bit build and 32 in a 64-bit one, so dwSize
// has to come from sizeof. The same holds for dwObjSize and the entries.
struct DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwObjSize;
    DWORD dwFlags;
    DWORD dwDataSize;
    DWORD dwNumObjs;
    LPDIOBJECTDATAFORMAT rgodf;
};
using LPCDIDATAFORMAT = const DIDATAFORMAT*;

// dwSize covers the whole property record and dwHeaderSize this header alone. dwHow decides how
// dwObj is read: as an offset, an object id or a usage, or as 0 for the whole device.
struct DIPROPHEADER {
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
};
using LPCDIPROPHEADER = const DIPROPHEADER*;

// The header comes first, so a pointer to it can be cast to the full record once dwSize has been
// checked; DIPROPRANGE relies on the same layout.
struct DIPROPDWORD {
    DIPROPHEADER diph;
    DWORD dwData;
};

struct DIPROPRANGE {
    DIPROPHEADER diph;
    LONG lMin;
    LONG lMax;
};

struct DIDEVCAPS {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwDevType;
    DWORD dwAxes;
    DWORD dwButtons;
    DWORD dwPOVs;
    DWORD dwFFSamplePeriod;
    DWORD dwFFMinTimeResolution;
    DWORD dwFirmwareRevision;
    DWORD dwHardwareRevision;
    DWORD dwFFDriverVersion;
};
using LPDIDEVCAPS = DIDEVCAPS*;

// The DirectX 3 record: the same fields up to dwPOVs.
struct DIDEVCAPS_DX3 {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwDevType;
    DWORD dwAxes;
    DWORD dwButtons;
    DWORD dwPOVs;
};

// Property identifiers are small integers passed where a GUID reference is
// expected, as the SDK does it.
#define MAKEDIPROP(prop) (*reinterpret_cast<const GUID*>(static_cast<std::uintptr_t>(prop)))
// The reference has address 4 and no GUID behind it, so it is told by its address; comparing it
// with the GUID operator== would read memory there.
#define DIPROP_RANGE MAKEDIPROP(4)

// A data format has to be set before Acquire, and format, range and cooperative level are settled
// while the device is not acquired. Reading then repeats Poll and GetDeviceState, with a new
// Acquire after the input is lost.
struct IDirectInputDevice8A : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCapabilities(LPDIDEVCAPS caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID ref,
                                                  DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetProperty(REFGUID property, LPCDIPROPHEADER header) = 0;
    virtual HRESULT STDMETHODCALLTYPE Acquire() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unacquire() = 0;
    // The size has to equal the dwDataSize of the format set earlier, since that format defines
    // the layout written to data.
    virtual HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Poll() = 0;

protected:
    // Protected and not virtual, so deleting through an interface pointer does not compile; an
    // object's life ends through Release.
    ~IDirectInputDevice8A() = default;
};
using LPDIRECTINPUTDEVICE8A = IDirectInputDevice8A*;

struct IDirectInput8A : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device,
                                                   LPUNKNOWN outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumDevices(DWORD deviceType, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref,
                                                  DWORD flags) = 0;

protected:
    ~IDirectInput8A() = default;
};
