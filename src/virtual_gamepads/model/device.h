// One device object on a virtual controller, without its COM clothing: the
// answers of IDirectInputDevice8A, method by method. Every method runs under
// the module's lock, which its first parameter proves; none calls the host.
#pragma once

#include "model/controllers.h"
#include "model/data_format.h"
#include "model/desktop.h"
#include "model/objects.h"

namespace virtual_gamepads {

class DeviceModel {
public:
    // A device on `controller`, which the caller found attached and which
    // outlives the device.
    DeviceModel(const Lock&, Controller& controller, const Desktop& desktop) noexcept;
    // Gives the acquisition up, so an exclusive claim ends with the device.
    void Close(const Lock&) noexcept;

    HRESULT GetCapabilities(const Lock&, DIDEVCAPS* caps) const noexcept;
    // The objects EnumObjects would list for `flags`, in their order.
    HRESULT ListObjects(const Lock&, DWORD flags, DIDEVICEOBJECTINSTANCEA (&found)[kMaxObjects],
                        DWORD& count) const noexcept;
    // `property` is the number in the place of the property GUID's address
    // (0 for a null one).
    HRESULT GetProperty(const Lock&, UINT_PTR property, DIPROPHEADER* header) const noexcept;
    HRESULT SetProperty(const Lock&, UINT_PTR property, const DIPROPHEADER* header) noexcept;
    HRESULT Acquire(const Lock&) noexcept;
    HRESULT Unacquire(const Lock&) noexcept;
    HRESULT GetDeviceState(const Lock&, DWORD size, void* data) noexcept;
    HRESULT GetDeviceData(const Lock&) noexcept;
    HRESULT SetDataFormat(const Lock&, const DIDATAFORMAT* format) noexcept;
    HRESULT SetCooperativeLevel(const Lock&, HWND window, DWORD flags) noexcept;
    HRESULT GetObjectInfo(const Lock&, DIDEVICEOBJECTINSTANCEA* info, DWORD id, DWORD how) const noexcept;
    HRESULT GetDeviceInfo(const Lock&, DIDEVICEINSTANCEA* info) const noexcept;
    HRESULT Poll(const Lock&) noexcept;

private:
    ObjectResult FindObject(DWORD id, DWORD how) const noexcept;
    void Describe(DWORD object, DIDEVICEOBJECTINSTANCEA* info) const noexcept;
    bool LostFocus() const noexcept;
    HRESULT CheckInput() noexcept;
    void GiveUpAcquisition() noexcept;

    Controller& controller_;
    const Desktop& desktop_;
    ControllerState polledState_;  // what a polled controller reported at the last Poll
    AxisSettings axes_[kAxisCount];
    DWORD bufferSize_ = 0;  // stored and reported; no data is buffered
    DataFormat format_;
    DWORD level_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    HWND window_ = nullptr;
    bool acquired_ = false;
};

}  // namespace virtual_gamepads
