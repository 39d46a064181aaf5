// Written by tools/bindgen.py from api/JorvelApi.json; do not edit.
//! Raw declarations of JorvelApi.dll: `extern "C"` functions (cdecl in the 32-bit DLL,
//! the x64 convention in the 64-bit one) and `#[repr(C, packed)]` records whose sizes
//! are checked at compile time for the target's pointer width.
//!
//! Fields of packed records are unaligned: copy them (`{ caps.maxWidth }`) instead of
//! taking references to them.
#![no_std]
#![allow(non_camel_case_types, non_snake_case, non_upper_case_globals, clippy::missing_safety_doc)]

pub use core::ffi::c_void;

/// Success.
pub const JORVEL_S_OK: i32 = 0;
/// The library's own refusal, and the platform's E_FAIL.
pub const JORVEL_E_FAIL: i32 = -2147467259;
/// Transform code of Jorvel_GraphicsDevice_SetTransform: the world matrix.
pub const JORVEL_TRANSFORM_WORLD: i32 = 0;
/// Transform code of Jorvel_GraphicsDevice_SetTransform: the view matrix.
pub const JORVEL_TRANSFORM_VIEW: i32 = 1;
/// Transform code of Jorvel_GraphicsDevice_SetTransform: the projection matrix.
pub const JORVEL_TRANSFORM_PROJECTION: i32 = 2;
/// The most sprites one run can address with 16-bit indices.
pub const JORVEL_MAX_SPRITES: u32 = 16384;
/// Modes of Jorvel_GraphicsDevice_SetupStencil. Layers are numbered 1..255 from the last stencil
/// clear; opening the 256th clears the stencil and starts again at 1.
pub type JorvelStencilMode = u8;
/// open the next layer: drawing writes its number
pub const JorvelStencilMode_NewLayer: JorvelStencilMode = 0;
/// draw only where the stencil holds the current layer
pub const JorvelStencilMode_InsideLayer: JorvelStencilMode = 1;
/// stencil test off; the numbering goes on
pub const JorvelStencilMode_Off: JorvelStencilMode = 2;

/// The platform's signed 32-bit HRESULT; negative means failure.
pub type JorvelHResult = i32;
/// 0xAARRGGBB; bytes in memory: B, G, R, A (D3DCOLOR).
pub type JorvelColor = u32;
/// A module handle the host got from LoadLibrary.
pub type JorvelModule = *mut c_void;
/// A window handle of the host's.
pub type JorvelWindow = *mut c_void;
/// The host application's instance handle.
pub type JorvelInstance = *mut c_void;
/// A Direct3D 9 device on a host window.
#[repr(C)]
pub struct JorvelGraphicsDevice_ {
    _opaque: [u8; 0],
}
pub type JorvelGraphicsDevice = *mut JorvelGraphicsDevice_;
/// One A8R8G8B8 texture level and its surface.
#[repr(C)]
pub struct JorvelTexture_ {
    _opaque: [u8; 0],
}
pub type JorvelTexture = *mut JorvelTexture_;
/// A DirectSound 8 playback device.
#[repr(C)]
pub struct JorvelAudioDevice_ {
    _opaque: [u8; 0],
}
pub type JorvelAudioDevice = *mut JorvelAudioDevice_;
/// A DirectSound buffer with its format, size and focus settings.
#[repr(C)]
pub struct JorvelSound_ {
    _opaque: [u8; 0],
}
pub type JorvelSound = *mut JorvelSound_;
/// A DirectInput 8 object and the list of controllers attached when it was initialised.
#[repr(C)]
pub struct JorvelGamepadManager_ {
    _opaque: [u8; 0],
}
pub type JorvelGamepadManager = *mut JorvelGamepadManager_;
/// One DirectInput 8 game controller.
#[repr(C)]
pub struct JorvelGamepad_ {
    _opaque: [u8; 0],
}
pub type JorvelGamepad = *mut JorvelGamepad_;

/// 16 bytes: the platform's GUID.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelGuid {
    pub data1: u32,
    pub data2: u16,
    pub data3: u16,
    pub data4: [u8; 8],
}
impl Default for JorvelGuid {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelGuid>() == 16);

/// 16 bytes: the platform's RECT; right and bottom are exclusive.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelRect {
    pub left: i32,
    pub top: i32,
    pub right: i32,
    pub bottom: i32,
}
impl Default for JorvelRect {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelRect>() == 16);

/// 8 bytes: the platform's POINT.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelPoint {
    pub x: i32,
    pub y: i32,
}
impl Default for JorvelPoint {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelPoint>() == 8);

/// 64 bytes: the platform's D3DMATRIX, row-major; m[3][0..2] is the translation of a row-vector
/// transform.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelMatrix {
    pub m: [[f32; 4]; 4],
}
impl Default for JorvelMatrix {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelMatrix>() == 64);

/// 24 bytes: the platform's D3DVIEWPORT9, in pixels and depth 0..1.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelViewport {
    pub x: u32,
    pub y: u32,
    pub width: u32,
    pub height: u32,
    pub minZ: f32,
    pub maxZ: f32,
}
impl Default for JorvelViewport {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelViewport>() == 24);

/// 13 bytes (17 in the 64-bit DLL), read by Jorvel_GraphicsDevice_Initialize and _Reset and never
/// kept. A host that declares it with 4-byte alignment has 3 padding bytes after useStencil; the
/// library never reads them.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelDeviceSettings {
    /// the focus window and the device window
    pub window: JorvelWindow,
    /// pixels, passed on unchanged (0: the window's)
    pub backBufferWidth: u32,
    /// pixels, passed on unchanged (0: the window's)
    pub backBufferHeight: u32,
    /// not 0: an automatic D24S8 depth-stencil buffer
    pub useStencil: u8,
}
impl Default for JorvelDeviceSettings {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelDeviceSettings>() == if cfg!(target_pointer_width = "64") { 17 } else { 13 });

/// 10 bytes, written by Jorvel_GraphicsDevice_GetTextureCaps; the 32-bit fields are unaligned.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelTextureCaps {
    /// 1: sizes need not be powers of two
    pub nonPowerOfTwo: u8,
    /// 1: width and height may differ
    pub nonSquare: u8,
    /// texels
    pub maxWidth: u32,
    /// texels
    pub maxHeight: u32,
}
impl Default for JorvelTextureCaps {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelTextureCaps>() == 10);

/// 24 bytes: the vertex format XYZ | DIFFUSE | TEX1 (0x142). Four per sprite; sprite k owns
/// vertices 4k..4k+3 and the six 16-bit indices 6k..6k+5, whose values are absolute vertex numbers:
/// one index array laid out for the most sprites serves every run.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelSpriteVertex {
    /// position, through the world, view and projection transforms
    pub x: f32,
    pub y: f32,
    pub z: f32,
    /// multiplies the stage-0 texel, colour and alpha
    pub diffuse: JorvelColor,
    /// stage-0 texture coordinates
    pub u: f32,
    pub v: f32,
}
impl Default for JorvelSpriteVertex {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelSpriteVertex>() == 24);

/// 8 bytes, read by Jorvel_Texture_Reset.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelTextureSize {
    /// texels
    pub width: u32,
    /// texels
    pub height: u32,
}
impl Default for JorvelTextureSize {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelTextureSize>() == 8);

/// 8 bytes (12 in the 64-bit DLL), written by Jorvel_Texture_Lock: pointer first, then pitch (the
/// reverse of D3DLOCKED_RECT). Texels are 32-bit 0xAARRGGBB; row r of the locked rectangle starts
/// at bits + r * pitch, and pitch may exceed the rectangle's width * 4.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelTextureLockResult {
    /// the locked rectangle's top-left texel
    pub bits: *mut c_void,
    /// bytes from one row to the next
    pub pitch: i32,
}
impl Default for JorvelTextureLockResult {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelTextureLockResult>() == if cfg!(target_pointer_width = "64") { 12 } else { 8 });

/// 8 bytes, read by Jorvel_Sound_SetFormat; samplesPerSecond is unaligned at offset 2. PCM; the
/// platform judges the values when it creates the buffer.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelSoundFormat {
    /// interleaved channels; 2 after New
    pub channels: u16,
    /// 44100 after New
    pub samplesPerSecond: u32,
    /// one sample of one channel; 16 after New
    pub bitsPerSample: u16,
}
impl Default for JorvelSoundFormat {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelSoundFormat>() == 8);

/// 536 bytes, written by Jorvel_GamepadManager_GetDeviceInfo. The address of the record is the
/// address of its instance GUID, the form Jorvel_Gamepad_Initialize takes.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelGamepadDeviceInfo {
    pub instanceGuid: JorvelGuid,
    /// NUL-terminated, system code page; all 260 bytes as listed
    pub instanceName: [i8; 260],
    /// zero
    pub reserved: [u8; 260],
}
impl Default for JorvelGamepadDeviceInfo {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelGamepadDeviceInfo>() == 536);

/// 24 bytes, written by Jorvel_Gamepad_GetState: the platform writes it directly, in the data
/// format the gamepad sets.
#[repr(C, packed)]
#[derive(Clone, Copy)]
pub struct JorvelGamepadState {
    /// X axis, -1000 .. 1000
    pub x: i32,
    /// Y axis, -1000 .. 1000
    pub y: i32,
    /// high bit set while the button is pressed
    pub buttons: [u8; 16],
}
impl Default for JorvelGamepadState {
    fn default() -> Self {
        // All-zero bytes are a valid value of every field.
        unsafe { core::mem::zeroed() }
    }
}
const _: () = assert!(core::mem::size_of::<JorvelGamepadState>() == 24);

/// Each record's size and field offsets as the interface states them, for the
/// target's pointer width: (record, size, [(field, offset)]).
pub const LAYOUTS: &[(&str, usize, &[(&str, usize)])] = &[
    ("JorvelGuid", 16, &[("data1", 0), ("data2", 4), ("data3", 6), ("data4", 8)]),
    ("JorvelRect", 16, &[("left", 0), ("top", 4), ("right", 8), ("bottom", 12)]),
    ("JorvelPoint", 8, &[("x", 0), ("y", 4)]),
    ("JorvelMatrix", 64, &[("m", 0)]),
    ("JorvelViewport", 24, &[("x", 0), ("y", 4), ("width", 8), ("height", 12), ("minZ", 16), ("maxZ", 20)]),
    ("JorvelDeviceSettings", if cfg!(target_pointer_width = "64") { 17 } else { 13 }, &[("window", 0), ("backBufferWidth", if cfg!(target_pointer_width = "64") { 8 } else { 4 }), ("backBufferHeight", if cfg!(target_pointer_width = "64") { 12 } else { 8 }), ("useStencil", if cfg!(target_pointer_width = "64") { 16 } else { 12 })]),
    ("JorvelTextureCaps", 10, &[("nonPowerOfTwo", 0), ("nonSquare", 1), ("maxWidth", 2), ("maxHeight", 6)]),
    ("JorvelSpriteVertex", 24, &[("x", 0), ("y", 4), ("z", 8), ("diffuse", 12), ("u", 16), ("v", 20)]),
    ("JorvelTextureSize", 8, &[("width", 0), ("height", 4)]),
    ("JorvelTextureLockResult", if cfg!(target_pointer_width = "64") { 12 } else { 8 }, &[("bits", 0), ("pitch", if cfg!(target_pointer_width = "64") { 8 } else { 4 })]),
    ("JorvelSoundFormat", 8, &[("channels", 0), ("samplesPerSecond", 2), ("bitsPerSample", 6)]),
    ("JorvelGamepadDeviceInfo", 536, &[("instanceGuid", 0), ("instanceName", 16), ("reserved", 276)]),
    ("JorvelGamepadState", 24, &[("x", 0), ("y", 4), ("buttons", 8)]),
];

#[link(name = "JorvelApi")]
extern "C" {
    /// Creates an empty graphics device; no platform call. Result: handle.
    pub fn Jorvel_GraphicsDevice_New() -> JorvelGraphicsDevice;
    /// Unbinds the stage-0 texture, releases the back buffer, the device and the Direct3D object,
    /// and frees the object. Result: none. Null handle: nothing.
    pub fn Jorvel_GraphicsDevice_Delete(device: JorvelGraphicsDevice);
    /// Finds Direct3DCreate9 in the host's d3d9.dll module and creates a windowed device on
    /// settings->window (hardware, then mixed, then software vertex processing), sets the default
    /// sprite state and keeps the back buffer. Result: 8-bit boolean, 1 when a device was created.
    /// Null handle: 0. Null direct3D9, or a module without Direct3DCreate9: 0, the call may be
    /// repeated. Null settings: 0, nothing created. Succeeds once per object: 0 once it holds a
    /// Direct3D object, also after all three creation attempts failed (then only Delete is left).
    pub fn Jorvel_GraphicsDevice_Initialize(device: JorvelGraphicsDevice, direct3D9: JorvelModule, settings: *const JorvelDeviceSettings) -> u8;
    /// Releases the back buffer, resets the device with new settings and, when that succeeds, sets
    /// the default state again and re-fetches the back buffer. Default-pool textures must be
    /// emptied first (Jorvel_Texture_Reset with a null device). The stencil layer number is kept.
    /// Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. Null settings: JORVEL_E_FAIL,
    /// nothing changes.
    pub fn Jorvel_GraphicsDevice_Reset(device: JorvelGraphicsDevice, settings: *const JorvelDeviceSettings) -> JorvelHResult;
    /// Tells whether the device can draw: D3DERR_DEVICELOST while it cannot, D3DERR_DEVICENOTRESET
    /// when it waits for Reset. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
    pub fn Jorvel_GraphicsDevice_TestCooperativeLevel(device: JorvelGraphicsDevice) -> JorvelHResult;
    /// Opens a scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
    pub fn Jorvel_GraphicsDevice_BeginScene(device: JorvelGraphicsDevice) -> JorvelHResult;
    /// Closes the scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
    pub fn Jorvel_GraphicsDevice_EndScene(device: JorvelGraphicsDevice) -> JorvelHResult;
    /// Presents the whole back buffer in the whole window. Result: HRESULT, unchanged. Null handle:
    /// JORVEL_E_FAIL.
    pub fn Jorvel_GraphicsDevice_Present(device: JorvelGraphicsDevice) -> JorvelHResult;
    /// Clears the render target to color; also clears the stencil to 0 when a layer was opened
    /// since the last clear, which restarts the layer numbers. The depth buffer is never cleared.
    /// Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
    pub fn Jorvel_GraphicsDevice_Clear(device: JorvelGraphicsDevice, color: JorvelColor) -> JorvelHResult;
    /// Sets a platform render state (a D3DRS_ number and its value), unchecked. Result: none. Null
    /// handle: nothing.
    pub fn Jorvel_GraphicsDevice_SetRenderState(device: JorvelGraphicsDevice, state: u32, value: u32);
    /// Binds the texture to stage 0. Result: none. Null handle: nothing. Null texture, or one never
    /// reset or emptied: stage 0 is unbound.
    pub fn Jorvel_GraphicsDevice_SetTexture(device: JorvelGraphicsDevice, texture: JorvelTexture);
    /// Sets the world, view or projection matrix (JORVEL_TRANSFORM_*); any other code does nothing.
    /// Result: none. Null handle: nothing. Null matrix: nothing, no platform call.
    pub fn Jorvel_GraphicsDevice_SetTransform(device: JorvelGraphicsDevice, transform: i32, matrix: *const JorvelMatrix);
    /// Sets the viewport. Result: none. Null handle: nothing. Null viewport: nothing, no platform
    /// call.
    pub fn Jorvel_GraphicsDevice_SetViewport(device: JorvelGraphicsDevice, viewport: *const JorvelViewport);
    /// Makes the texture's surface render target 0; the texture must have been reset with
    /// D3DUSAGE_RENDERTARGET in the default pool. Result: HRESULT, success mapped to 0. Null
    /// handle: JORVEL_E_FAIL. Null texture, or one never reset or emptied: the back buffer.
    pub fn Jorvel_GraphicsDevice_SetRenderTarget(device: JorvelGraphicsDevice, texture: JorvelTexture) -> JorvelHResult;
    /// Copies sourceRect of the source's surface (system memory) to destinationPoint of the
    /// destination's surface (default pool). Result: none. Null handle: nothing. Null source or
    /// destination, or either never reset or emptied: nothing, no platform call. Null sourceRect:
    /// the whole source. Null destinationPoint: the destination's origin.
    pub fn Jorvel_GraphicsDevice_UpdateSurface(device: JorvelGraphicsDevice, source: JorvelTexture, sourceRect: *const JorvelRect, destination: JorvelTexture, destinationPoint: *const JorvelPoint);
    /// Copies the source texture (system memory) to the destination (default pool). Result: none.
    /// Null handle: nothing. Null source or destination, or either never reset or emptied: nothing,
    /// no platform call.
    pub fn Jorvel_GraphicsDevice_UpdateTexture(device: JorvelGraphicsDevice, source: JorvelTexture, destination: JorvelTexture);
    /// The platform's estimate of the texture memory left, in bytes. Result: value. Null handle: 0.
    pub fn Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(device: JorvelGraphicsDevice) -> u32;
    /// Asks the device for its capabilities and fills caps; every call asks anew. Result: 8-bit
    /// boolean, 1 when caps was filled. Null handle: 0, caps untouched. Without a device, or when
    /// the platform refuses: 0, caps all zero. Null caps: 0, nothing written.
    pub fn Jorvel_GraphicsDevice_GetTextureCaps(device: JorvelGraphicsDevice, caps: *mut JorvelTextureCaps) -> u8;
    /// Draws sprites firstSprite .. firstSprite + spriteCount - 1 in one platform call, straight
    /// from the host's arrays, which both start at sprite 0; nothing is copied or kept. firstSprite
    /// + spriteCount must not exceed JORVEL_MAX_SPRITES, and the arrays hold at least 4 (first +
    /// count) vertices and 6 (first + count) indices: the library cannot check either. Result:
    /// none. Null handle: nothing. Null vertices or indices: nothing, no platform call.
    pub fn Jorvel_GraphicsDevice_DrawSpritePrimitives(device: JorvelGraphicsDevice, vertices: *const JorvelSpriteVertex, indices: *const u16, firstSprite: u32, spriteCount: u32);
    /// Sets the stencil states of a JorvelStencilMode (low byte of mode); any other mode does
    /// nothing. The device needs settings->useStencil. Result: HRESULT, 0 on success: 0 for every
    /// mode, or the platform's code when the stencil clear of a 256th NewLayer fails. Null handle:
    /// JORVEL_E_FAIL.
    pub fn Jorvel_GraphicsDevice_SetupStencil(device: JorvelGraphicsDevice, mode: u8) -> JorvelHResult;
    /// Creates an empty texture; no platform call. Result: handle.
    pub fn Jorvel_Texture_New() -> JorvelTexture;
    /// Releases the surface and the texture and frees the object. A device that still has it bound
    /// keeps its own reference until it binds another. Result: none. Null handle: nothing.
    pub fn Jorvel_Texture_Delete(texture: JorvelTexture);
    /// Empties the texture, then creates one A8R8G8B8 level of size on the device with usage
    /// (D3DUSAGE_DYNAMIC is dropped where the device lacks dynamic textures) and pool (D3DPOOL_*),
    /// and keeps its level-0 surface. Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL,
    /// nothing released. Null device, or one without a platform device: the texture is emptied,
    /// then JORVEL_E_FAIL; this is how a host lets go of default-pool textures before
    /// Jorvel_GraphicsDevice_Reset. Null size: emptied, then JORVEL_E_FAIL, as with a null device.
    pub fn Jorvel_Texture_Reset(texture: JorvelTexture, device: JorvelGraphicsDevice, size: *const JorvelTextureSize, usage: u32, pool: u32) -> JorvelHResult;
    /// Locks rect of the level-0 surface for reading and writing and reports where its texels are;
    /// pair it with Jorvel_Texture_Unlock before drawing with, resetting or deleting the texture.
    /// Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, result untouched. Otherwise
    /// result is zeroed first; an empty texture, or a rectangle with right <= left or bottom <=
    /// top: JORVEL_E_FAIL, nothing locked. Null rect: the whole surface. Null result:
    /// JORVEL_E_FAIL, nothing locked.
    pub fn Jorvel_Texture_Lock(texture: JorvelTexture, rect: *const JorvelRect, result: *mut JorvelTextureLockResult) -> JorvelHResult;
    /// Unlocks the level-0 surface. Result: HRESULT, success mapped to 0. Null handle:
    /// JORVEL_E_FAIL.
    pub fn Jorvel_Texture_Unlock(texture: JorvelTexture) -> JorvelHResult;
    /// Creates an unopened audio device; no platform call. Result: handle.
    pub fn Jorvel_AudioDevice_New() -> JorvelAudioDevice;
    /// Releases the DirectSound object and frees the object; its sounds must be deleted first.
    /// Result: none. Null handle: nothing.
    pub fn Jorvel_AudioDevice_Delete(device: JorvelAudioDevice);
    /// Finds DirectSoundCreate8 in the host's dsound.dll module, opens the default playback device
    /// and sets priority cooperation on window (unchecked). Result: HRESULT, success mapped to 0.
    /// Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once the device is open, and for a null
    /// directSound8 or a module without DirectSoundCreate8; after those the call may be repeated.
    pub fn Jorvel_AudioDevice_Initialize(device: JorvelAudioDevice, directSound8: JorvelModule, window: JorvelWindow) -> JorvelHResult;
    /// Creates a sound without a buffer on device, with the format 2 channels, 44100 samples per
    /// second, 16 bits, buffer size 0; no platform call. The device must outlive the sound. Result:
    /// handle. Null device: allowed; such a sound never gets a buffer.
    pub fn Jorvel_Sound_New(device: JorvelAudioDevice) -> JorvelSound;
    /// Stops and releases the buffer and frees the object. Result: none. Null handle: nothing.
    pub fn Jorvel_Sound_Delete(sound: JorvelSound);
    /// Stores the format of the next buffer; an existing buffer keeps its own. Result: none. Null
    /// handle: nothing. Null format: nothing.
    pub fn Jorvel_Sound_SetFormat(sound: JorvelSound, format: *const JorvelSoundFormat);
    /// Stores the size in bytes of the next buffer; 0 means no buffer. Result: none. Null handle:
    /// nothing.
    pub fn Jorvel_Sound_SetBufferSize(sound: JorvelSound, size: u32);
    /// Stores whether the next buffer keeps playing while another application has the focus
    /// (DSBCAPS_GLOBALFOCUS); low byte only, not 0 for yes. Result: none. Null handle: nothing.
    pub fn Jorvel_Sound_SetKeepFocus(sound: JorvelSound, keepFocus: u8);
    /// Whether the sound has a device, a buffer and a buffer size other than 0. Result: 32-bit
    /// boolean. Null handle: 0.
    pub fn Jorvel_Sound_IsBufferReady(sound: JorvelSound) -> u32;
    /// Creates the buffer when there is none, from the format, size and focus then in force (on an
    /// opened device, with a size other than 0), then copies size bytes of data to offset; a span
    /// past the buffer's end goes on at its start. Reads at most size bytes. Nothing is reported:
    /// Jorvel_Sound_IsBufferReady tells whether a buffer exists. Result: none. Null handle:
    /// nothing. Null data with size > 0: nothing, no buffer created.
    pub fn Jorvel_Sound_SetData(sound: JorvelSound, offset: u32, data: *const c_void, size: u32);
    /// Stops and releases the buffer; the next Jorvel_Sound_SetData creates one from the
    /// configuration then in force. Result: none. Null handle: nothing.
    pub fn Jorvel_Sound_ResetBuffer(sound: JorvelSound);
    /// Plays the buffer from its play position, looping when the low byte of loop is not 0. Result:
    /// none. Null handle: nothing.
    pub fn Jorvel_Sound_Play(sound: JorvelSound, loop_: u8);
    /// Stops the buffer; the play position stays where it was. Result: none. Null handle: nothing.
    pub fn Jorvel_Sound_Stop(sound: JorvelSound);
    /// Sets the volume in hundredths of a decibel, -10000 (silent) to 0 (full). Result: HRESULT,
    /// unchanged. Null handle: JORVEL_E_FAIL.
    pub fn Jorvel_Sound_SetVolume(sound: JorvelSound, volume: i32) -> JorvelHResult;
    /// Sets the pan, -10000 (left only) to 10000 (right only), 0 centred. Result: HRESULT,
    /// unchanged. Null handle: JORVEL_E_FAIL.
    pub fn Jorvel_Sound_SetPan(sound: JorvelSound, pan: i32) -> JorvelHResult;
    /// Sets the playback rate in samples per second; 0 restores the format's. Result: HRESULT,
    /// unchanged. Null handle: JORVEL_E_FAIL.
    pub fn Jorvel_Sound_SetFrequency(sound: JorvelSound, frequency: u32) -> JorvelHResult;
    /// Moves the play position to a byte offset in the buffer. Result: none. Null handle: nothing.
    pub fn Jorvel_Sound_SetBufferPosition(sound: JorvelSound, position: u32);
    /// The play position, in bytes from the buffer's start. Result: value, 0 when the platform
    /// refuses. Null handle: 0.
    pub fn Jorvel_Sound_GetBufferPosition(sound: JorvelSound) -> u32;
    /// The platform's status flags (DSBSTATUS_PLAYING 0x1, DSBSTATUS_LOOPING 0x4,
    /// DSBSTATUS_BUFFERLOST 0x2, ...). Result: value, 0 when the platform refuses. Null handle: 0.
    pub fn Jorvel_Sound_GetStatus(sound: JorvelSound) -> u32;
    /// Creates a manager with an empty list; no platform call. Result: handle.
    pub fn Jorvel_GamepadManager_New() -> JorvelGamepadManager;
    /// Releases the DirectInput object and frees the list and the object. Gamepads opened through
    /// it stay usable. Result: none. Null handle: nothing.
    pub fn Jorvel_GamepadManager_Delete(manager: JorvelGamepadManager);
    /// Finds DirectInput8Create in the host's dinput8.dll module, creates the ANSI DirectInput 8
    /// object and lists the game controllers attached now, in the platform's order; the list is
    /// never refreshed. Result: HRESULT, unchanged (that of the listing). Null handle:
    /// JORVEL_E_FAIL. JORVEL_E_FAIL too once initialised, and for a null directInput8 or instance
    /// or a module without DirectInput8Create; after those the call may be repeated.
    pub fn Jorvel_GamepadManager_Initialize(manager: JorvelGamepadManager, directInput8: JorvelModule, instance: JorvelInstance) -> JorvelHResult;
    /// The number of controllers listed. Result: value (signed). Null handle: 0.
    pub fn Jorvel_GamepadManager_GetDeviceCount(manager: JorvelGamepadManager) -> i32;
    /// Copies the listed record at index into info; an index at or past the count gives 536 zero
    /// bytes. Result: none. Null handle: nothing, info untouched. Null info: nothing.
    pub fn Jorvel_GamepadManager_GetDeviceInfo(manager: JorvelGamepadManager, index: u32, info: *mut JorvelGamepadDeviceInfo);
    /// Creates an unbound gamepad; no platform call. Result: handle.
    pub fn Jorvel_Gamepad_New() -> JorvelGamepad;
    /// Unacquires and releases the controller and frees the object. Result: none. Null handle:
    /// nothing.
    pub fn Jorvel_Gamepad_Delete(gamepad: JorvelGamepad);
    /// Opens the controller instanceGuid through an initialised manager, which is used only during
    /// the call: sets the gamepad data format, the range -1000..1000 on every absolute axis, reads
    /// the capabilities and sets non-exclusive foreground cooperation on window. Result: HRESULT,
    /// unchanged. Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once a controller is held (also
    /// after a failure past its creation: delete such a gamepad), for a null manager or one without
    /// DirectInput, and for a null instanceGuid, with no platform call. A non-null instanceGuid and
    /// window go to the platform unread.
    pub fn Jorvel_Gamepad_Initialize(gamepad: JorvelGamepad, window: JorvelWindow, manager: JorvelGamepadManager, instanceGuid: *const JorvelGuid) -> JorvelHResult;
    /// Acquires the controller, polls it when it needs polling and reads its state into state.
    /// Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL, state untouched. Without a
    /// controller, or when the platform fails: the failure (JORVEL_E_FAIL without one) and 24 zero
    /// bytes. Null state: JORVEL_E_FAIL, no platform call.
    pub fn Jorvel_Gamepad_GetState(gamepad: JorvelGamepad, state: *mut JorvelGamepadState) -> JorvelHResult;
    /// The number of buttons the controller reports, which may exceed 16; 0 before its capabilities
    /// were read. Result: value. Null handle: 0.
    pub fn Jorvel_Gamepad_GetButtonCount(gamepad: JorvelGamepad) -> u32;
}
