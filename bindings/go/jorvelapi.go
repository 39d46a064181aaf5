// Written by tools/bindgen.py from api/JorvelApi.json; do not edit.

// Package jorvelapi calls JorvelApi.dll through package syscall, without cgo.
//
// Records are fixed-size byte arrays with typed accessors at the offsets of the
// interface's 1-byte packed layout; the sizes and offsets of pointer-sized fields follow
// the target (GOARCH=386 or amd64). Results are cut to their C width (an 8-bit boolean
// is the low byte only), and 32-bit arguments are passed zero-extended.
package jorvelapi

import (
	"math"
	"syscall"
	"unsafe"
)

// ptrSize is 4 with GOARCH=386 and 8 with GOARCH=amd64.
const ptrSize = int(unsafe.Sizeof(uintptr(0)))

var dll = syscall.NewLazyDLL("JorvelApi.dll")

// Load loads JorvelApi.dll and finds every export; calls load it on first use anyway.
func Load() error {
	if err := dll.Load(); err != nil {
		return err
	}
	for _, p := range procs {
		if err := p.Find(); err != nil {
			return err
		}
	}
	return nil
}

var (
	procGraphicsDeviceNew                           = dll.NewProc("Jorvel_GraphicsDevice_New")
	procGraphicsDeviceDelete                        = dll.NewProc("Jorvel_GraphicsDevice_Delete")
	procGraphicsDeviceInitialize                    = dll.NewProc("Jorvel_GraphicsDevice_Initialize")
	procGraphicsDeviceReset                         = dll.NewProc("Jorvel_GraphicsDevice_Reset")
	procGraphicsDeviceTestCooperativeLevel          = dll.NewProc("Jorvel_GraphicsDevice_TestCooperativeLevel")
	procGraphicsDeviceBeginScene                    = dll.NewProc("Jorvel_GraphicsDevice_BeginScene")
	procGraphicsDeviceEndScene                      = dll.NewProc("Jorvel_GraphicsDevice_EndScene")
	procGraphicsDevicePresent                       = dll.NewProc("Jorvel_GraphicsDevice_Present")
	procGraphicsDeviceClear                         = dll.NewProc("Jorvel_GraphicsDevice_Clear")
	procGraphicsDeviceSetRenderState                = dll.NewProc("Jorvel_GraphicsDevice_SetRenderState")
	procGraphicsDeviceSetTexture                    = dll.NewProc("Jorvel_GraphicsDevice_SetTexture")
	procGraphicsDeviceSetTransform                  = dll.NewProc("Jorvel_GraphicsDevice_SetTransform")
	procGraphicsDeviceSetViewport                   = dll.NewProc("Jorvel_GraphicsDevice_SetViewport")
	procGraphicsDeviceSetRenderTarget               = dll.NewProc("Jorvel_GraphicsDevice_SetRenderTarget")
	procGraphicsDeviceUpdateSurface                 = dll.NewProc("Jorvel_GraphicsDevice_UpdateSurface")
	procGraphicsDeviceUpdateTexture                 = dll.NewProc("Jorvel_GraphicsDevice_UpdateTexture")
	procGraphicsDeviceGetAvailableTextureMemorySize = dll.NewProc("Jorvel_GraphicsDevice_GetAvailableTextureMemorySize")
	procGraphicsDeviceGetTextureCaps                = dll.NewProc("Jorvel_GraphicsDevice_GetTextureCaps")
	procGraphicsDeviceDrawSpritePrimitives          = dll.NewProc("Jorvel_GraphicsDevice_DrawSpritePrimitives")
	procGraphicsDeviceSetupStencil                  = dll.NewProc("Jorvel_GraphicsDevice_SetupStencil")
	procTextureNew                                  = dll.NewProc("Jorvel_Texture_New")
	procTextureDelete                               = dll.NewProc("Jorvel_Texture_Delete")
	procTextureReset                                = dll.NewProc("Jorvel_Texture_Reset")
	procTextureLock                                 = dll.NewProc("Jorvel_Texture_Lock")
	procTextureUnlock                               = dll.NewProc("Jorvel_Texture_Unlock")
	procAudioDeviceNew                              = dll.NewProc("Jorvel_AudioDevice_New")
	procAudioDeviceDelete                           = dll.NewProc("Jorvel_AudioDevice_Delete")
	procAudioDeviceInitialize                       = dll.NewProc("Jorvel_AudioDevice_Initialize")
	procSoundNew                                    = dll.NewProc("Jorvel_Sound_New")
	procSoundDelete                                 = dll.NewProc("Jorvel_Sound_Delete")
	procSoundSetFormat                              = dll.NewProc("Jorvel_Sound_SetFormat")
	procSoundSetBufferSize                          = dll.NewProc("Jorvel_Sound_SetBufferSize")
	procSoundSetKeepFocus                           = dll.NewProc("Jorvel_Sound_SetKeepFocus")
	procSoundIsBufferReady                          = dll.NewProc("Jorvel_Sound_IsBufferReady")
	procSoundSetData                                = dll.NewProc("Jorvel_Sound_SetData")
	procSoundResetBuffer                            = dll.NewProc("Jorvel_Sound_ResetBuffer")
	procSoundPlay                                   = dll.NewProc("Jorvel_Sound_Play")
	procSoundStop                                   = dll.NewProc("Jorvel_Sound_Stop")
	procSoundSetVolume                              = dll.NewProc("Jorvel_Sound_SetVolume")
	procSoundSetPan                                 = dll.NewProc("Jorvel_Sound_SetPan")
	procSoundSetFrequency                           = dll.NewProc("Jorvel_Sound_SetFrequency")
	procSoundSetBufferPosition                      = dll.NewProc("Jorvel_Sound_SetBufferPosition")
	procSoundGetBufferPosition                      = dll.NewProc("Jorvel_Sound_GetBufferPosition")
	procSoundGetStatus                              = dll.NewProc("Jorvel_Sound_GetStatus")
	procGamepadManagerNew                           = dll.NewProc("Jorvel_GamepadManager_New")
	procGamepadManagerDelete                        = dll.NewProc("Jorvel_GamepadManager_Delete")
	procGamepadManagerInitialize                    = dll.NewProc("Jorvel_GamepadManager_Initialize")
	procGamepadManagerGetDeviceCount                = dll.NewProc("Jorvel_GamepadManager_GetDeviceCount")
	procGamepadManagerGetDeviceInfo                 = dll.NewProc("Jorvel_GamepadManager_GetDeviceInfo")
	procGamepadNew                                  = dll.NewProc("Jorvel_Gamepad_New")
	procGamepadDelete                               = dll.NewProc("Jorvel_Gamepad_Delete")
	procGamepadInitialize                           = dll.NewProc("Jorvel_Gamepad_Initialize")
	procGamepadGetState                             = dll.NewProc("Jorvel_Gamepad_GetState")
	procGamepadGetButtonCount                       = dll.NewProc("Jorvel_Gamepad_GetButtonCount")
)

var procs = []*syscall.LazyProc{
	procGraphicsDeviceNew,
	procGraphicsDeviceDelete,
	procGraphicsDeviceInitialize,
	procGraphicsDeviceReset,
	procGraphicsDeviceTestCooperativeLevel,
	procGraphicsDeviceBeginScene,
	procGraphicsDeviceEndScene,
	procGraphicsDevicePresent,
	procGraphicsDeviceClear,
	procGraphicsDeviceSetRenderState,
	procGraphicsDeviceSetTexture,
	procGraphicsDeviceSetTransform,
	procGraphicsDeviceSetViewport,
	procGraphicsDeviceSetRenderTarget,
	procGraphicsDeviceUpdateSurface,
	procGraphicsDeviceUpdateTexture,
	procGraphicsDeviceGetAvailableTextureMemorySize,
	procGraphicsDeviceGetTextureCaps,
	procGraphicsDeviceDrawSpritePrimitives,
	procGraphicsDeviceSetupStencil,
	procTextureNew,
	procTextureDelete,
	procTextureReset,
	procTextureLock,
	procTextureUnlock,
	procAudioDeviceNew,
	procAudioDeviceDelete,
	procAudioDeviceInitialize,
	procSoundNew,
	procSoundDelete,
	procSoundSetFormat,
	procSoundSetBufferSize,
	procSoundSetKeepFocus,
	procSoundIsBufferReady,
	procSoundSetData,
	procSoundResetBuffer,
	procSoundPlay,
	procSoundStop,
	procSoundSetVolume,
	procSoundSetPan,
	procSoundSetFrequency,
	procSoundSetBufferPosition,
	procSoundGetBufferPosition,
	procSoundGetStatus,
	procGamepadManagerNew,
	procGamepadManagerDelete,
	procGamepadManagerInitialize,
	procGamepadManagerGetDeviceCount,
	procGamepadManagerGetDeviceInfo,
	procGamepadNew,
	procGamepadDelete,
	procGamepadInitialize,
	procGamepadGetState,
	procGamepadGetButtonCount,
}

const (
	// Success.
	SOK HResult = 0
	// The library's own refusal, and the platform's E_FAIL.
	EFail HResult = -2147467259
	// Transform code of Jorvel_GraphicsDevice_SetTransform: the world matrix.
	TransformWorld int32 = 0
	// Transform code of Jorvel_GraphicsDevice_SetTransform: the view matrix.
	TransformView int32 = 1
	// Transform code of Jorvel_GraphicsDevice_SetTransform: the projection matrix.
	TransformProjection int32 = 2
	// The most sprites one run can address with 16-bit indices.
	MaxSprites uint32 = 16384
)

// Modes of Jorvel_GraphicsDevice_SetupStencil. Layers are numbered 1..255 from the last stencil
// clear; opening the 256th clears the stencil and starts again at 1.
type StencilMode uint8

const (
	// open the next layer: drawing writes its number
	StencilModeNewLayer StencilMode = 0
	// draw only where the stencil holds the current layer
	StencilModeInsideLayer StencilMode = 1
	// stencil test off; the numbering goes on
	StencilModeOff StencilMode = 2
)

// The platform's signed 32-bit HRESULT; negative means failure.
type HResult int32

// Failed tells whether the code is a failure (negative).
func (r HResult) Failed() bool { return r < 0 }

// 0xAARRGGBB; bytes in memory: B, G, R, A (D3DCOLOR).
type Color uint32

// A module handle the host got from LoadLibrary.
type Module uintptr

// A window handle of the host's.
type Window uintptr

// The host application's instance handle.
type Instance uintptr

// A Direct3D 9 device on a host window. 0 is the null handle.
type GraphicsDevice uintptr

// One A8R8G8B8 texture level and its surface. 0 is the null handle.
type Texture uintptr

// A DirectSound 8 playback device. 0 is the null handle.
type AudioDevice uintptr

// A DirectSound buffer with its format, size and focus settings. 0 is the null handle.
type Sound uintptr

// A DirectInput 8 object and the list of controllers attached when it was initialised. 0 is the
// null handle.
type GamepadManager uintptr

// One DirectInput 8 game controller. 0 is the null handle.
type Gamepad uintptr

// Guid: 16 bytes: the platform's GUID.
type Guid [16]byte

// Data1 reads data1 (offset 0).
func (r *Guid) Data1() uint32 { return uint32(getUint32(r[0:])) }

// SetData1 writes data1.
func (r *Guid) SetData1(v uint32) { putUint32(r[0:], uint32(v)) }

// Data2 reads data2 (offset 4).
func (r *Guid) Data2() uint16 { return uint16(getUint16(r[4:])) }

// SetData2 writes data2.
func (r *Guid) SetData2(v uint16) { putUint16(r[4:], uint16(v)) }

// Data3 reads data3 (offset 6).
func (r *Guid) Data3() uint16 { return uint16(getUint16(r[6:])) }

// SetData3 writes data3.
func (r *Guid) SetData3(v uint16) { putUint16(r[6:], uint16(v)) }

// Data4 is the 8 bytes at offset 8.
func (r *Guid) Data4() []byte { return r[8 : 8+8] }

// Rect: 16 bytes: the platform's RECT; right and bottom are exclusive.
type Rect [16]byte

// Left reads left (offset 0).
func (r *Rect) Left() int32 { return int32(getInt32(r[0:])) }

// SetLeft writes left.
func (r *Rect) SetLeft(v int32) { putInt32(r[0:], int32(v)) }

// Top reads top (offset 4).
func (r *Rect) Top() int32 { return int32(getInt32(r[4:])) }

// SetTop writes top.
func (r *Rect) SetTop(v int32) { putInt32(r[4:], int32(v)) }

// Right reads right (offset 8).
func (r *Rect) Right() int32 { return int32(getInt32(r[8:])) }

// SetRight writes right.
func (r *Rect) SetRight(v int32) { putInt32(r[8:], int32(v)) }

// Bottom reads bottom (offset 12).
func (r *Rect) Bottom() int32 { return int32(getInt32(r[12:])) }

// SetBottom writes bottom.
func (r *Rect) SetBottom(v int32) { putInt32(r[12:], int32(v)) }

// Point: 8 bytes: the platform's POINT.
type Point [8]byte

// X reads x (offset 0).
func (r *Point) X() int32 { return int32(getInt32(r[0:])) }

// SetX writes x.
func (r *Point) SetX(v int32) { putInt32(r[0:], int32(v)) }

// Y reads y (offset 4).
func (r *Point) Y() int32 { return int32(getInt32(r[4:])) }

// SetY writes y.
func (r *Point) SetY(v int32) { putInt32(r[4:], int32(v)) }

// Matrix: 64 bytes: the platform's D3DMATRIX, row-major; m[3][0..2] is the translation of a
// row-vector transform.
type Matrix [64]byte

// M reads element [i0, i1] of the array at offset 0.
func (r *Matrix) M(i0 int, i1 int) float32 {
	return getFloat32(r[0+4*(i0*4+i1):])
}
func (r *Matrix) SetM(i0 int, i1 int, v float32) {
	putFloat32(r[0+4*(i0*4+i1):], v)
}

// Viewport: 24 bytes: the platform's D3DVIEWPORT9, in pixels and depth 0..1.
type Viewport [24]byte

// X reads x (offset 0).
func (r *Viewport) X() uint32 { return uint32(getUint32(r[0:])) }

// SetX writes x.
func (r *Viewport) SetX(v uint32) { putUint32(r[0:], uint32(v)) }

// Y reads y (offset 4).
func (r *Viewport) Y() uint32 { return uint32(getUint32(r[4:])) }

// SetY writes y.
func (r *Viewport) SetY(v uint32) { putUint32(r[4:], uint32(v)) }

// Width reads width (offset 8).
func (r *Viewport) Width() uint32 { return uint32(getUint32(r[8:])) }

// SetWidth writes width.
func (r *Viewport) SetWidth(v uint32) { putUint32(r[8:], uint32(v)) }

// Height reads height (offset 12).
func (r *Viewport) Height() uint32 { return uint32(getUint32(r[12:])) }

// SetHeight writes height.
func (r *Viewport) SetHeight(v uint32) { putUint32(r[12:], uint32(v)) }

// MinZ reads minZ (offset 16).
func (r *Viewport) MinZ() float32 { return float32(getFloat32(r[16:])) }

// SetMinZ writes minZ.
func (r *Viewport) SetMinZ(v float32) { putFloat32(r[16:], float32(v)) }

// MaxZ reads maxZ (offset 20).
func (r *Viewport) MaxZ() float32 { return float32(getFloat32(r[20:])) }

// SetMaxZ writes maxZ.
func (r *Viewport) SetMaxZ(v float32) { putFloat32(r[20:], float32(v)) }

// DeviceSettings: 13 bytes (17 in the 64-bit DLL), read by Jorvel_GraphicsDevice_Initialize and
// _Reset and never kept. A host that declares it with 4-byte alignment has 3 padding bytes after
// useStencil; the library never reads them.
type DeviceSettings [9 + ptrSize]byte

// Window reads window (offset 0): the focus window and the device window.
func (r *DeviceSettings) Window() Window { return Window(getUintptr(r[0:])) }

// SetWindow writes window.
func (r *DeviceSettings) SetWindow(v Window) { putUintptr(r[0:], uintptr(v)) }

// BackBufferWidth reads backBufferWidth (offset ptrSize): pixels, passed on unchanged (0: the
// window's).
func (r *DeviceSettings) BackBufferWidth() uint32 { return uint32(getUint32(r[ptrSize:])) }

// SetBackBufferWidth writes backBufferWidth.
func (r *DeviceSettings) SetBackBufferWidth(v uint32) { putUint32(r[ptrSize:], uint32(v)) }

// BackBufferHeight reads backBufferHeight (offset 4 + ptrSize): pixels, passed on unchanged (0: the
// window's).
func (r *DeviceSettings) BackBufferHeight() uint32 { return uint32(getUint32(r[4+ptrSize:])) }

// SetBackBufferHeight writes backBufferHeight.
func (r *DeviceSettings) SetBackBufferHeight(v uint32) { putUint32(r[4+ptrSize:], uint32(v)) }

// UseStencil reads useStencil (offset 8 + ptrSize): not 0: an automatic D24S8 depth-stencil buffer.
func (r *DeviceSettings) UseStencil() uint8 { return uint8(getUint8(r[8+ptrSize:])) }

// SetUseStencil writes useStencil.
func (r *DeviceSettings) SetUseStencil(v uint8) { putUint8(r[8+ptrSize:], uint8(v)) }

// TextureCaps: 10 bytes, written by Jorvel_GraphicsDevice_GetTextureCaps; the 32-bit fields are
// unaligned.
type TextureCaps [10]byte

// NonPowerOfTwo reads nonPowerOfTwo (offset 0): 1: sizes need not be powers of two.
func (r *TextureCaps) NonPowerOfTwo() uint8 { return uint8(getUint8(r[0:])) }

// SetNonPowerOfTwo writes nonPowerOfTwo.
func (r *TextureCaps) SetNonPowerOfTwo(v uint8) { putUint8(r[0:], uint8(v)) }

// NonSquare reads nonSquare (offset 1): 1: width and height may differ.
func (r *TextureCaps) NonSquare() uint8 { return uint8(getUint8(r[1:])) }

// SetNonSquare writes nonSquare.
func (r *TextureCaps) SetNonSquare(v uint8) { putUint8(r[1:], uint8(v)) }

// MaxWidth reads maxWidth (offset 2): texels.
func (r *TextureCaps) MaxWidth() uint32 { return uint32(getUint32(r[2:])) }

// SetMaxWidth writes maxWidth.
func (r *TextureCaps) SetMaxWidth(v uint32) { putUint32(r[2:], uint32(v)) }

// MaxHeight reads maxHeight (offset 6): texels.
func (r *TextureCaps) MaxHeight() uint32 { return uint32(getUint32(r[6:])) }

// SetMaxHeight writes maxHeight.
func (r *TextureCaps) SetMaxHeight(v uint32) { putUint32(r[6:], uint32(v)) }

// SpriteVertex: 24 bytes: the vertex format XYZ | DIFFUSE | TEX1 (0x142). Four per sprite; sprite k
// owns vertices 4k..4k+3 and the six 16-bit indices 6k..6k+5, whose values are absolute vertex
// numbers: one index array laid out for the most sprites serves every run.
type SpriteVertex [24]byte

// X reads x (offset 0): position, through the world, view and projection transforms.
func (r *SpriteVertex) X() float32 { return float32(getFloat32(r[0:])) }

// SetX writes x.
func (r *SpriteVertex) SetX(v float32) { putFloat32(r[0:], float32(v)) }

// Y reads y (offset 4).
func (r *SpriteVertex) Y() float32 { return float32(getFloat32(r[4:])) }

// SetY writes y.
func (r *SpriteVertex) SetY(v float32) { putFloat32(r[4:], float32(v)) }

// Z reads z (offset 8).
func (r *SpriteVertex) Z() float32 { return float32(getFloat32(r[8:])) }

// SetZ writes z.
func (r *SpriteVertex) SetZ(v float32) { putFloat32(r[8:], float32(v)) }

// Diffuse reads diffuse (offset 12): multiplies the stage-0 texel, colour and alpha.
func (r *SpriteVertex) Diffuse() Color { return Color(getUint32(r[12:])) }

// SetDiffuse writes diffuse.
func (r *SpriteVertex) SetDiffuse(v Color) { putUint32(r[12:], uint32(v)) }

// U reads u (offset 16): stage-0 texture coordinates.
func (r *SpriteVertex) U() float32 { return float32(getFloat32(r[16:])) }

// SetU writes u.
func (r *SpriteVertex) SetU(v float32) { putFloat32(r[16:], float32(v)) }

// V reads v (offset 20).
func (r *SpriteVertex) V() float32 { return float32(getFloat32(r[20:])) }

// SetV writes v.
func (r *SpriteVertex) SetV(v float32) { putFloat32(r[20:], float32(v)) }

// TextureSize: 8 bytes, read by Jorvel_Texture_Reset.
type TextureSize [8]byte

// Width reads width (offset 0): texels.
func (r *TextureSize) Width() uint32 { return uint32(getUint32(r[0:])) }

// SetWidth writes width.
func (r *TextureSize) SetWidth(v uint32) { putUint32(r[0:], uint32(v)) }

// Height reads height (offset 4): texels.
func (r *TextureSize) Height() uint32 { return uint32(getUint32(r[4:])) }

// SetHeight writes height.
func (r *TextureSize) SetHeight(v uint32) { putUint32(r[4:], uint32(v)) }

// TextureLockResult: 8 bytes (12 in the 64-bit DLL), written by Jorvel_Texture_Lock: pointer first,
// then pitch (the reverse of D3DLOCKED_RECT). Texels are 32-bit 0xAARRGGBB; row r of the locked
// rectangle starts at bits + r * pitch, and pitch may exceed the rectangle's width * 4.
type TextureLockResult [4 + ptrSize]byte

// Bits reads bits (offset 0): the locked rectangle's top-left texel.
func (r *TextureLockResult) Bits() uintptr { return uintptr(getUintptr(r[0:])) }

// SetBits writes bits.
func (r *TextureLockResult) SetBits(v uintptr) { putUintptr(r[0:], uintptr(v)) }

// Pitch reads pitch (offset ptrSize): bytes from one row to the next.
func (r *TextureLockResult) Pitch() int32 { return int32(getInt32(r[ptrSize:])) }

// SetPitch writes pitch.
func (r *TextureLockResult) SetPitch(v int32) { putInt32(r[ptrSize:], int32(v)) }

// SoundFormat: 8 bytes, read by Jorvel_Sound_SetFormat; samplesPerSecond is unaligned at offset 2.
// PCM; the platform judges the values when it creates the buffer.
type SoundFormat [8]byte

// Channels reads channels (offset 0): interleaved channels; 2 after New.
func (r *SoundFormat) Channels() uint16 { return uint16(getUint16(r[0:])) }

// SetChannels writes channels.
func (r *SoundFormat) SetChannels(v uint16) { putUint16(r[0:], uint16(v)) }

// SamplesPerSecond reads samplesPerSecond (offset 2): 44100 after New.
func (r *SoundFormat) SamplesPerSecond() uint32 { return uint32(getUint32(r[2:])) }

// SetSamplesPerSecond writes samplesPerSecond.
func (r *SoundFormat) SetSamplesPerSecond(v uint32) { putUint32(r[2:], uint32(v)) }

// BitsPerSample reads bitsPerSample (offset 6): one sample of one channel; 16 after New.
func (r *SoundFormat) BitsPerSample() uint16 { return uint16(getUint16(r[6:])) }

// SetBitsPerSample writes bitsPerSample.
func (r *SoundFormat) SetBitsPerSample(v uint16) { putUint16(r[6:], uint16(v)) }

// GamepadDeviceInfo: 536 bytes, written by Jorvel_GamepadManager_GetDeviceInfo. The address of the
// record is the address of its instance GUID, the form Jorvel_Gamepad_Initialize takes.
type GamepadDeviceInfo [536]byte

// InstanceGuid is the Guid at offset 0.
func (r *GamepadDeviceInfo) InstanceGuid() *Guid {
	return (*Guid)(r[0 : 0+16])
}

// InstanceName is the 260 bytes at offset 16. NUL-terminated, system code page; all 260 bytes as
// listed
func (r *GamepadDeviceInfo) InstanceName() []byte { return r[16 : 16+260] }

// Reserved is the 260 bytes at offset 276. zero
func (r *GamepadDeviceInfo) Reserved() []byte { return r[276 : 276+260] }

// GamepadState: 24 bytes, written by Jorvel_Gamepad_GetState: the platform writes it directly, in
// the data format the gamepad sets.
type GamepadState [24]byte

// X reads x (offset 0): X axis, -1000 .. 1000.
func (r *GamepadState) X() int32 { return int32(getInt32(r[0:])) }

// SetX writes x.
func (r *GamepadState) SetX(v int32) { putInt32(r[0:], int32(v)) }

// Y reads y (offset 4): Y axis, -1000 .. 1000.
func (r *GamepadState) Y() int32 { return int32(getInt32(r[4:])) }

// SetY writes y.
func (r *GamepadState) SetY(v int32) { putInt32(r[4:], int32(v)) }

// Buttons is the 16 bytes at offset 8. high bit set while the button is pressed
func (r *GamepadState) Buttons() []byte { return r[8 : 8+16] }

// Creates an empty graphics device; no platform call. Result: handle.
func NewGraphicsDevice() GraphicsDevice {
	r, _, _ := procGraphicsDeviceNew.Call()
	return GraphicsDevice(r)
}

// Unbinds the stage-0 texture, releases the back buffer, the device and the Direct3D object, and
// frees the object. Result: none. Null handle: nothing.
func (h GraphicsDevice) Delete() {
	procGraphicsDeviceDelete.Call(uintptr(h))
}

// Finds Direct3DCreate9 in the host's d3d9.dll module and creates a windowed device on
// settings->window (hardware, then mixed, then software vertex processing), sets the default sprite
// state and keeps the back buffer. Result: 8-bit boolean, 1 when a device was created. Null handle:
// 0. Null direct3D9, or a module without Direct3DCreate9: 0, the call may be repeated. Null
// settings: 0, nothing created. Succeeds once per object: 0 once it holds a Direct3D object, also
// after all three creation attempts failed (then only Delete is left).
func (h GraphicsDevice) Initialize(direct3D9 Module, settings *DeviceSettings) bool {
	r, _, _ := procGraphicsDeviceInitialize.Call(uintptr(h), uintptr(direct3D9), uintptr(unsafe.Pointer(settings)))
	return uint8(r) != 0
}

// Releases the back buffer, resets the device with new settings and, when that succeeds, sets the
// default state again and re-fetches the back buffer. Default-pool textures must be emptied first
// (Jorvel_Texture_Reset with a null device). The stencil layer number is kept. Result: HRESULT,
// unchanged. Null handle: JORVEL_E_FAIL. Null settings: JORVEL_E_FAIL, nothing changes.
func (h GraphicsDevice) Reset(settings *DeviceSettings) HResult {
	r, _, _ := procGraphicsDeviceReset.Call(uintptr(h), uintptr(unsafe.Pointer(settings)))
	return HResult(int32(uint32(r)))
}

// Tells whether the device can draw: D3DERR_DEVICELOST while it cannot, D3DERR_DEVICENOTRESET when
// it waits for Reset. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
func (h GraphicsDevice) TestCooperativeLevel() HResult {
	r, _, _ := procGraphicsDeviceTestCooperativeLevel.Call(uintptr(h))
	return HResult(int32(uint32(r)))
}

// Opens a scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
func (h GraphicsDevice) BeginScene() HResult {
	r, _, _ := procGraphicsDeviceBeginScene.Call(uintptr(h))
	return HResult(int32(uint32(r)))
}

// Closes the scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
func (h GraphicsDevice) EndScene() HResult {
	r, _, _ := procGraphicsDeviceEndScene.Call(uintptr(h))
	return HResult(int32(uint32(r)))
}

// Presents the whole back buffer in the whole window. Result: HRESULT, unchanged. Null handle:
// JORVEL_E_FAIL.
func (h GraphicsDevice) Present() HResult {
	r, _, _ := procGraphicsDevicePresent.Call(uintptr(h))
	return HResult(int32(uint32(r)))
}

// Clears the render target to color; also clears the stencil to 0 when a layer was opened since the
// last clear, which restarts the layer numbers. The depth buffer is never cleared. Result: HRESULT,
// unchanged. Null handle: JORVEL_E_FAIL.
func (h GraphicsDevice) Clear(color Color) HResult {
	r, _, _ := procGraphicsDeviceClear.Call(uintptr(h), uintptr(color))
	return HResult(int32(uint32(r)))
}

// Sets a platform render state (a D3DRS_ number and its value), unchecked. Result: none. Null
// handle: nothing.
func (h GraphicsDevice) SetRenderState(state uint32, value uint32) {
	procGraphicsDeviceSetRenderState.Call(uintptr(h), uintptr(state), uintptr(value))
}

// Binds the texture to stage 0. Result: none. Null handle: nothing. Null texture, or one never
// reset or emptied: stage 0 is unbound.
func (h GraphicsDevice) SetTexture(texture Texture) {
	procGraphicsDeviceSetTexture.Call(uintptr(h), uintptr(texture))
}

// Sets the world, view or projection matrix (JORVEL_TRANSFORM_*); any other code does nothing.
// Result: none. Null handle: nothing. Null matrix: nothing, no platform call.
func (h GraphicsDevice) SetTransform(transform int32, matrix *Matrix) {
	procGraphicsDeviceSetTransform.Call(uintptr(h), uintptr(uint32(transform)), uintptr(unsafe.Pointer(matrix)))
}

// Sets the viewport. Result: none. Null handle: nothing. Null viewport: nothing, no platform call.
func (h GraphicsDevice) SetViewport(viewport *Viewport) {
	procGraphicsDeviceSetViewport.Call(uintptr(h), uintptr(unsafe.Pointer(viewport)))
}

// Makes the texture's surface render target 0; the texture must have been reset with
// D3DUSAGE_RENDERTARGET in the default pool. Result: HRESULT, success mapped to 0. Null handle:
// JORVEL_E_FAIL. Null texture, or one never reset or emptied: the back buffer.
func (h GraphicsDevice) SetRenderTarget(texture Texture) HResult {
	r, _, _ := procGraphicsDeviceSetRenderTarget.Call(uintptr(h), uintptr(texture))
	return HResult(int32(uint32(r)))
}

// Copies sourceRect of the source's surface (system memory) to destinationPoint of the
// destination's surface (default pool). Result: none. Null handle: nothing. Null source or
// destination, or either never reset or emptied: nothing, no platform call. Null sourceRect: the
// whole source. Null destinationPoint: the destination's origin.
func (h GraphicsDevice) UpdateSurface(source Texture, sourceRect *Rect, destination Texture, destinationPoint *Point) {
	procGraphicsDeviceUpdateSurface.Call(uintptr(h), uintptr(source), uintptr(unsafe.Pointer(sourceRect)), uintptr(destination), uintptr(unsafe.Pointer(destinationPoint)))
}

// Copies the source texture (system memory) to the destination (default pool). Result: none. Null
// handle: nothing. Null source or destination, or either never reset or emptied: nothing, no
// platform call.
func (h GraphicsDevice) UpdateTexture(source Texture, destination Texture) {
	procGraphicsDeviceUpdateTexture.Call(uintptr(h), uintptr(source), uintptr(destination))
}

// The platform's estimate of the texture memory left, in bytes. Result: value. Null handle: 0.
func (h GraphicsDevice) GetAvailableTextureMemorySize() uint32 {
	r, _, _ := procGraphicsDeviceGetAvailableTextureMemorySize.Call(uintptr(h))
	return uint32(r)
}

// Asks the device for its capabilities and fills caps; every call asks anew. Result: 8-bit boolean,
// 1 when caps was filled. Null handle: 0, caps untouched. Without a device, or when the platform
// refuses: 0, caps all zero. Null caps: 0, nothing written.
func (h GraphicsDevice) GetTextureCaps(caps *TextureCaps) bool {
	r, _, _ := procGraphicsDeviceGetTextureCaps.Call(uintptr(h), uintptr(unsafe.Pointer(caps)))
	return uint8(r) != 0
}

// Draws sprites firstSprite .. firstSprite + spriteCount - 1 in one platform call, straight from
// the host's arrays, which both start at sprite 0; nothing is copied or kept. firstSprite +
// spriteCount must not exceed JORVEL_MAX_SPRITES, and the arrays hold at least 4 (first + count)
// vertices and 6 (first + count) indices: the library cannot check either. Result: none. Null
// handle: nothing. Null vertices or indices: nothing, no platform call.
func (h GraphicsDevice) DrawSpritePrimitives(vertices []SpriteVertex, indices []uint16, firstSprite uint32, spriteCount uint32) {
	if len(vertices) < 4*(int(firstSprite)+int(spriteCount)) {
		panic("jorvelapi: DrawSpritePrimitives: vertices has fewer elements than 4 * (firstSprite + spriteCount)")
	}
	if len(indices) < 6*(int(firstSprite)+int(spriteCount)) {
		panic("jorvelapi: DrawSpritePrimitives: indices has fewer elements than 6 * (firstSprite + spriteCount)")
	}
	procGraphicsDeviceDrawSpritePrimitives.Call(uintptr(h), uintptr(sliceData(vertices)), uintptr(sliceData(indices)), uintptr(firstSprite), uintptr(spriteCount))
}

// Sets the stencil states of a JorvelStencilMode (low byte of mode); any other mode does nothing.
// The device needs settings->useStencil. Result: HRESULT, 0 on success: 0 for every mode, or the
// platform's code when the stencil clear of a 256th NewLayer fails. Null handle: JORVEL_E_FAIL.
func (h GraphicsDevice) SetupStencil(mode StencilMode) HResult {
	r, _, _ := procGraphicsDeviceSetupStencil.Call(uintptr(h), uintptr(mode))
	return HResult(int32(uint32(r)))
}

// Creates an empty texture; no platform call. Result: handle.
func NewTexture() Texture {
	r, _, _ := procTextureNew.Call()
	return Texture(r)
}

// Releases the surface and the texture and frees the object. A device that still has it bound keeps
// its own reference until it binds another. Result: none. Null handle: nothing.
func (h Texture) Delete() {
	procTextureDelete.Call(uintptr(h))
}

// Empties the texture, then creates one A8R8G8B8 level of size on the device with usage
// (D3DUSAGE_DYNAMIC is dropped where the device lacks dynamic textures) and pool (D3DPOOL_*), and
// keeps its level-0 surface. Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, nothing
// released. Null device, or one without a platform device: the texture is emptied, then
// JORVEL_E_FAIL; this is how a host lets go of default-pool textures before
// Jorvel_GraphicsDevice_Reset. Null size: emptied, then JORVEL_E_FAIL, as with a null device.
func (h Texture) Reset(device GraphicsDevice, size *TextureSize, usage uint32, pool uint32) HResult {
	r, _, _ := procTextureReset.Call(uintptr(h), uintptr(device), uintptr(unsafe.Pointer(size)), uintptr(usage), uintptr(pool))
	return HResult(int32(uint32(r)))
}

// Locks rect of the level-0 surface for reading and writing and reports where its texels are; pair
// it with Jorvel_Texture_Unlock before drawing with, resetting or deleting the texture. Result:
// HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, result untouched. Otherwise result is zeroed
// first; an empty texture, or a rectangle with right <= left or bottom <= top: JORVEL_E_FAIL,
// nothing locked. Null rect: the whole surface. Null result: JORVEL_E_FAIL, nothing locked.
func (h Texture) Lock(rect *Rect, result *TextureLockResult) HResult {
	r, _, _ := procTextureLock.Call(uintptr(h), uintptr(unsafe.Pointer(rect)), uintptr(unsafe.Pointer(result)))
	return HResult(int32(uint32(r)))
}

// Unlocks the level-0 surface. Result: HRESULT, success mapped to 0. Null handle: JORVEL_E_FAIL.
func (h Texture) Unlock() HResult {
	r, _, _ := procTextureUnlock.Call(uintptr(h))
	return HResult(int32(uint32(r)))
}

// Creates an unopened audio device; no platform call. Result: handle.
func NewAudioDevice() AudioDevice {
	r, _, _ := procAudioDeviceNew.Call()
	return AudioDevice(r)
}

// Releases the DirectSound object and frees the object; its sounds must be deleted first. Result:
// none. Null handle: nothing.
func (h AudioDevice) Delete() {
	procAudioDeviceDelete.Call(uintptr(h))
}

// Finds DirectSoundCreate8 in the host's dsound.dll module, opens the default playback device and
// sets priority cooperation on window (unchecked). Result: HRESULT, success mapped to 0. Null
// handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once the device is open, and for a null directSound8 or
// a module without DirectSoundCreate8; after those the call may be repeated.
func (h AudioDevice) Initialize(directSound8 Module, window Window) HResult {
	r, _, _ := procAudioDeviceInitialize.Call(uintptr(h), uintptr(directSound8), uintptr(window))
	return HResult(int32(uint32(r)))
}

// Creates a sound without a buffer on device, with the format 2 channels, 44100 samples per second,
// 16 bits, buffer size 0; no platform call. The device must outlive the sound. Result: handle. Null
// device: allowed; such a sound never gets a buffer.
func NewSound(device AudioDevice) Sound {
	r, _, _ := procSoundNew.Call(uintptr(device))
	return Sound(r)
}

// Stops and releases the buffer and frees the object. Result: none. Null handle: nothing.
func (h Sound) Delete() {
	procSoundDelete.Call(uintptr(h))
}

// Stores the format of the next buffer; an existing buffer keeps its own. Result: none. Null
// handle: nothing. Null format: nothing.
func (h Sound) SetFormat(format *SoundFormat) {
	procSoundSetFormat.Call(uintptr(h), uintptr(unsafe.Pointer(format)))
}

// Stores the size in bytes of the next buffer; 0 means no buffer. Result: none. Null handle:
// nothing.
func (h Sound) SetBufferSize(size uint32) {
	procSoundSetBufferSize.Call(uintptr(h), uintptr(size))
}

// Stores whether the next buffer keeps playing while another application has the focus
// (DSBCAPS_GLOBALFOCUS); low byte only, not 0 for yes. Result: none. Null handle: nothing.
func (h Sound) SetKeepFocus(keepFocus uint8) {
	procSoundSetKeepFocus.Call(uintptr(h), uintptr(keepFocus))
}

// Whether the sound has a device, a buffer and a buffer size other than 0. Result: 32-bit boolean.
// Null handle: 0.
func (h Sound) IsBufferReady() bool {
	r, _, _ := procSoundIsBufferReady.Call(uintptr(h))
	return uint32(r) != 0
}

// Creates the buffer when there is none, from the format, size and focus then in force (on an
// opened device, with a size other than 0), then copies size bytes of data to offset; a span past
// the buffer's end goes on at its start. Reads at most size bytes. Nothing is reported:
// Jorvel_Sound_IsBufferReady tells whether a buffer exists. Result: none. Null handle: nothing.
// Null data with size > 0: nothing, no buffer created.
func (h Sound) SetData(offset uint32, data []byte) {
	procSoundSetData.Call(uintptr(h), uintptr(offset), uintptr(sliceData(data)), uintptr(len(data)))
}

// Stops and releases the buffer; the next Jorvel_Sound_SetData creates one from the configuration
// then in force. Result: none. Null handle: nothing.
func (h Sound) ResetBuffer() {
	procSoundResetBuffer.Call(uintptr(h))
}

// Plays the buffer from its play position, looping when the low byte of loop is not 0. Result:
// none. Null handle: nothing.
func (h Sound) Play(loop uint8) {
	procSoundPlay.Call(uintptr(h), uintptr(loop))
}

// Stops the buffer; the play position stays where it was. Result: none. Null handle: nothing.
func (h Sound) Stop() {
	procSoundStop.Call(uintptr(h))
}

// Sets the volume in hundredths of a decibel, -10000 (silent) to 0 (full). Result: HRESULT,
// unchanged. Null handle: JORVEL_E_FAIL.
func (h Sound) SetVolume(volume int32) HResult {
	r, _, _ := procSoundSetVolume.Call(uintptr(h), uintptr(uint32(volume)))
	return HResult(int32(uint32(r)))
}

// Sets the pan, -10000 (left only) to 10000 (right only), 0 centred. Result: HRESULT, unchanged.
// Null handle: JORVEL_E_FAIL.
func (h Sound) SetPan(pan int32) HResult {
	r, _, _ := procSoundSetPan.Call(uintptr(h), uintptr(uint32(pan)))
	return HResult(int32(uint32(r)))
}

// Sets the playback rate in samples per second; 0 restores the format's. Result: HRESULT,
// unchanged. Null handle: JORVEL_E_FAIL.
func (h Sound) SetFrequency(frequency uint32) HResult {
	r, _, _ := procSoundSetFrequency.Call(uintptr(h), uintptr(frequency))
	return HResult(int32(uint32(r)))
}

// Moves the play position to a byte offset in the buffer. Result: none. Null handle: nothing.
func (h Sound) SetBufferPosition(position uint32) {
	procSoundSetBufferPosition.Call(uintptr(h), uintptr(position))
}

// The play position, in bytes from the buffer's start. Result: value, 0 when the platform refuses.
// Null handle: 0.
func (h Sound) GetBufferPosition() uint32 {
	r, _, _ := procSoundGetBufferPosition.Call(uintptr(h))
	return uint32(r)
}

// The platform's status flags (DSBSTATUS_PLAYING 0x1, DSBSTATUS_LOOPING 0x4, DSBSTATUS_BUFFERLOST
// 0x2, ...). Result: value, 0 when the platform refuses. Null handle: 0.
func (h Sound) GetStatus() uint32 {
	r, _, _ := procSoundGetStatus.Call(uintptr(h))
	return uint32(r)
}

// Creates a manager with an empty list; no platform call. Result: handle.
func NewGamepadManager() GamepadManager {
	r, _, _ := procGamepadManagerNew.Call()
	return GamepadManager(r)
}

// Releases the DirectInput object and frees the list and the object. Gamepads opened through it
// stay usable. Result: none. Null handle: nothing.
func (h GamepadManager) Delete() {
	procGamepadManagerDelete.Call(uintptr(h))
}

// Finds DirectInput8Create in the host's dinput8.dll module, creates the ANSI DirectInput 8 object
// and lists the game controllers attached now, in the platform's order; the list is never
// refreshed. Result: HRESULT, unchanged (that of the listing). Null handle: JORVEL_E_FAIL.
// JORVEL_E_FAIL too once initialised, and for a null directInput8 or instance or a module without
// DirectInput8Create; after those the call may be repeated.
func (h GamepadManager) Initialize(directInput8 Module, instance Instance) HResult {
	r, _, _ := procGamepadManagerInitialize.Call(uintptr(h), uintptr(directInput8), uintptr(instance))
	return HResult(int32(uint32(r)))
}

// The number of controllers listed. Result: value (signed). Null handle: 0.
func (h GamepadManager) GetDeviceCount() int32 {
	r, _, _ := procGamepadManagerGetDeviceCount.Call(uintptr(h))
	return int32(uint32(r))
}

// Copies the listed record at index into info; an index at or past the count gives 536 zero bytes.
// Result: none. Null handle: nothing, info untouched. Null info: nothing.
func (h GamepadManager) GetDeviceInfo(index uint32, info *GamepadDeviceInfo) {
	procGamepadManagerGetDeviceInfo.Call(uintptr(h), uintptr(index), uintptr(unsafe.Pointer(info)))
}

// Creates an unbound gamepad; no platform call. Result: handle.
func NewGamepad() Gamepad {
	r, _, _ := procGamepadNew.Call()
	return Gamepad(r)
}

// Unacquires and releases the controller and frees the object. Result: none. Null handle: nothing.
func (h Gamepad) Delete() {
	procGamepadDelete.Call(uintptr(h))
}

// Opens the controller instanceGuid through an initialised manager, which is used only during the
// call: sets the gamepad data format, the range -1000..1000 on every absolute axis, reads the
// capabilities and sets non-exclusive foreground cooperation on window. Result: HRESULT, unchanged.
// Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once a controller is held (also after a failure
// past its creation: delete such a gamepad), for a null manager or one without DirectInput, and for
// a null instanceGuid, with no platform call. A non-null instanceGuid and window go to the platform
// unread.
func (h Gamepad) Initialize(window Window, manager GamepadManager, instanceGuid *Guid) HResult {
	r, _, _ := procGamepadInitialize.Call(uintptr(h), uintptr(window), uintptr(manager), uintptr(unsafe.Pointer(instanceGuid)))
	return HResult(int32(uint32(r)))
}

// Acquires the controller, polls it when it needs polling and reads its state into state. Result:
// HRESULT, unchanged. Null handle: JORVEL_E_FAIL, state untouched. Without a controller, or when
// the platform fails: the failure (JORVEL_E_FAIL without one) and 24 zero bytes. Null state:
// JORVEL_E_FAIL, no platform call.
func (h Gamepad) GetState(state *GamepadState) HResult {
	r, _, _ := procGamepadGetState.Call(uintptr(h), uintptr(unsafe.Pointer(state)))
	return HResult(int32(uint32(r)))
}

// The number of buttons the controller reports, which may exceed 16; 0 before its capabilities were
// read. Result: value. Null handle: 0.
func (h Gamepad) GetButtonCount() uint32 {
	r, _, _ := procGamepadGetButtonCount.Call(uintptr(h))
	return uint32(r)
}

func sliceData[T any](s []T) unsafe.Pointer {
	if len(s) == 0 {
		return nil
	}
	return unsafe.Pointer(&s[0])
}

func getUint8(b []byte) uint8      { return b[0] }
func putUint8(b []byte, v uint8)   { b[0] = v }
func getUint16(b []byte) uint16    { return uint16(b[0]) | uint16(b[1])<<8 }
func putUint16(b []byte, v uint16) { b[0], b[1] = byte(v), byte(v>>8) }
func getUint32(b []byte) uint32 {
	return uint32(b[0]) | uint32(b[1])<<8 | uint32(b[2])<<16 | uint32(b[3])<<24
}
func putUint32(b []byte, v uint32) {
	b[0], b[1], b[2], b[3] = byte(v), byte(v>>8), byte(v>>16), byte(v>>24)
}
func getInt32(b []byte) int32        { return int32(getUint32(b)) }
func putInt32(b []byte, v int32)     { putUint32(b, uint32(v)) }
func getFloat32(b []byte) float32    { return math.Float32frombits(getUint32(b)) }
func putFloat32(b []byte, v float32) { putUint32(b, math.Float32bits(v)) }
func getUintptr(b []byte) uintptr {
	if ptrSize == 8 {
		return uintptr(getUint32(b)) | uintptr(getUint32(b[4:]))<<16<<16
	}
	return uintptr(getUint32(b))
}
func putUintptr(b []byte, v uintptr) {
	putUint32(b, uint32(v))
	if ptrSize == 8 {
		putUint32(b[4:], uint32(v>>16>>16))
	}
}
