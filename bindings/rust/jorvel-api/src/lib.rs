// Written by tools/bindgen.py from api/JorvelApi.json; do not edit.
//! Owning wrappers over `jorvel_api_sys`: one type per class, `Drop` deletes the handle.
//! A `Sound` borrows the `AudioDevice` it was made on, so the device outlives it.
//! Records are the raw crate's; slices are checked against the lengths the
//! interface requires before the call.
#![no_std]

use core::marker::PhantomData;
use core::ptr::NonNull;

pub use jorvel_api_sys as sys;
pub use jorvel_api_sys::*;

/// A Direct3D 9 device on a host window.
pub struct GraphicsDevice {
    raw: NonNull<sys::JorvelGraphicsDevice_>,
}

impl GraphicsDevice {
    /// Creates an empty graphics device; no platform call. Result: handle. None when there is no
    /// memory.
    pub fn new() -> Option<Self> {
        NonNull::new(unsafe { sys::Jorvel_GraphicsDevice_New() }).map(|raw| Self { raw })
    }

    /// The raw handle, still owned by this value.
    pub fn as_raw(&self) -> sys::JorvelGraphicsDevice {
        self.raw.as_ptr()
    }

    /// Finds Direct3DCreate9 in the host's d3d9.dll module and creates a windowed device on
    /// settings->window (hardware, then mixed, then software vertex processing), sets the default
    /// sprite state and keeps the back buffer. Result: 8-bit boolean, 1 when a device was created.
    /// Null handle: 0. Null direct3D9, or a module without Direct3DCreate9: 0, the call may be
    /// repeated. Null settings: 0, nothing created. Succeeds once per object: 0 once it holds a
    /// Direct3D object, also after all three creation attempts failed (then only Delete is left).
    pub fn initialize(&self, direct3d9: sys::JorvelModule, settings: &JorvelDeviceSettings) -> bool {
        (unsafe { sys::Jorvel_GraphicsDevice_Initialize(self.as_raw(), direct3d9, settings) }) != 0
    }

    /// Releases the back buffer, resets the device with new settings and, when that succeeds, sets
    /// the default state again and re-fetches the back buffer. Default-pool textures must be
    /// emptied first (Jorvel_Texture_Reset with a null device). The stencil layer number is kept.
    /// Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. Null settings: JORVEL_E_FAIL,
    /// nothing changes.
    pub fn reset(&self, settings: &JorvelDeviceSettings) -> JorvelHResult {
        unsafe { sys::Jorvel_GraphicsDevice_Reset(self.as_raw(), settings) }
    }

    /// Tells whether the device can draw: D3DERR_DEVICELOST while it cannot, D3DERR_DEVICENOTRESET
    /// when it waits for Reset. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
    pub fn test_cooperative_level(&self) -> JorvelHResult {
        unsafe { sys::Jorvel_GraphicsDevice_TestCooperativeLevel(self.as_raw()) }
    }

    /// Opens a scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
    pub fn begin_scene(&self) -> JorvelHResult {
        unsafe { sys::Jorvel_GraphicsDevice_BeginScene(self.as_raw()) }
    }

    /// Closes the scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
    pub fn end_scene(&self) -> JorvelHResult {
        unsafe { sys::Jorvel_GraphicsDevice_EndScene(self.as_raw()) }
    }

    /// Presents the whole back buffer in the whole window. Result: HRESULT, unchanged. Null handle:
    /// JORVEL_E_FAIL.
    pub fn present(&self) -> JorvelHResult {
        unsafe { sys::Jorvel_GraphicsDevice_Present(self.as_raw()) }
    }

    /// Clears the render target to color; also clears the stencil to 0 when a layer was opened
    /// since the last clear, which restarts the layer numbers. The depth buffer is never cleared.
    /// Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
    pub fn clear(&self, color: JorvelColor) -> JorvelHResult {
        unsafe { sys::Jorvel_GraphicsDevice_Clear(self.as_raw(), color) }
    }

    /// Sets a platform render state (a D3DRS_ number and its value), unchecked. Result: none. Null
    /// handle: nothing.
    pub fn set_render_state(&self, state: u32, value: u32) {
        unsafe { sys::Jorvel_GraphicsDevice_SetRenderState(self.as_raw(), state, value) }
    }

    /// Binds the texture to stage 0. Result: none. Null handle: nothing. Null texture, or one never
    /// reset or emptied: stage 0 is unbound.
    pub fn set_texture(&self, texture: Option<&Texture>) {
        unsafe { sys::Jorvel_GraphicsDevice_SetTexture(self.as_raw(), texture.map_or(core::ptr::null_mut(), |h| h.as_raw())) }
    }

    /// Sets the world, view or projection matrix (JORVEL_TRANSFORM_*); any other code does nothing.
    /// Result: none. Null handle: nothing. Null matrix: nothing, no platform call.
    pub fn set_transform(&self, transform: i32, matrix: &JorvelMatrix) {
        unsafe { sys::Jorvel_GraphicsDevice_SetTransform(self.as_raw(), transform, matrix) }
    }

    /// Sets the viewport. Result: none. Null handle: nothing. Null viewport: nothing, no platform
    /// call.
    pub fn set_viewport(&self, viewport: &JorvelViewport) {
        unsafe { sys::Jorvel_GraphicsDevice_SetViewport(self.as_raw(), viewport) }
    }

    /// Makes the texture's surface render target 0; the texture must have been reset with
    /// D3DUSAGE_RENDERTARGET in the default pool. Result: HRESULT, success mapped to 0. Null
    /// handle: JORVEL_E_FAIL. Null texture, or one never reset or emptied: the back buffer.
    pub fn set_render_target(&self, texture: Option<&Texture>) -> JorvelHResult {
        unsafe { sys::Jorvel_GraphicsDevice_SetRenderTarget(self.as_raw(), texture.map_or(core::ptr::null_mut(), |h| h.as_raw())) }
    }

    /// Copies sourceRect of the source's surface (system memory) to destinationPoint of the
    /// destination's surface (default pool). Result: none. Null handle: nothing. Null source or
    /// destination, or either never reset or emptied: nothing, no platform call. Null sourceRect:
    /// the whole source. Null destinationPoint: the destination's origin.
    pub fn update_surface(&self, source: &Texture, source_rect: Option<&JorvelRect>, destination: &Texture, destination_point: Option<&JorvelPoint>) {
        unsafe { sys::Jorvel_GraphicsDevice_UpdateSurface(self.as_raw(), source.as_raw(), source_rect.map_or(core::ptr::null(), |r| r as *const JorvelRect), destination.as_raw(), destination_point.map_or(core::ptr::null(), |r| r as *const JorvelPoint)) }
    }

    /// Copies the source texture (system memory) to the destination (default pool). Result: none.
    /// Null handle: nothing. Null source or destination, or either never reset or emptied: nothing,
    /// no platform call.
    pub fn update_texture(&self, source: &Texture, destination: &Texture) {
        unsafe { sys::Jorvel_GraphicsDevice_UpdateTexture(self.as_raw(), source.as_raw(), destination.as_raw()) }
    }

    /// The platform's estimate of the texture memory left, in bytes. Result: value. Null handle: 0.
    pub fn get_available_texture_memory_size(&self) -> u32 {
        unsafe { sys::Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(self.as_raw()) }
    }

    /// Asks the device for its capabilities and fills caps; every call asks anew. Result: 8-bit
    /// boolean, 1 when caps was filled. Null handle: 0, caps untouched. Without a device, or when
    /// the platform refuses: 0, caps all zero. Null caps: 0, nothing written.
    pub fn get_texture_caps(&self, caps: &mut JorvelTextureCaps) -> bool {
        (unsafe { sys::Jorvel_GraphicsDevice_GetTextureCaps(self.as_raw(), caps) }) != 0
    }

    /// Draws sprites firstSprite .. firstSprite + spriteCount - 1 in one platform call, straight
    /// from the host's arrays, which both start at sprite 0; nothing is copied or kept. firstSprite
    /// + spriteCount must not exceed JORVEL_MAX_SPRITES, and the arrays hold at least 4 (first +
    /// count) vertices and 6 (first + count) indices: the library cannot check either. Result:
    /// none. Null handle: nothing. Null vertices or indices: nothing, no platform call.
    pub fn draw_sprite_primitives(&self, vertices: &[JorvelSpriteVertex], indices: &[u16], first_sprite: u32, sprite_count: u32) {
        assert!(vertices.len() >= 4 * ((first_sprite as usize) + (sprite_count as usize)), "vertices: fewer elements than 4 * (firstSprite + spriteCount)");
        assert!(indices.len() >= 6 * ((first_sprite as usize) + (sprite_count as usize)), "indices: fewer elements than 6 * (firstSprite + spriteCount)");
        unsafe { sys::Jorvel_GraphicsDevice_DrawSpritePrimitives(self.as_raw(), vertices.as_ptr(), indices.as_ptr(), first_sprite, sprite_count) }
    }

    /// Sets the stencil states of a JorvelStencilMode (low byte of mode); any other mode does
    /// nothing. The device needs settings->useStencil. Result: HRESULT, 0 on success: 0 for every
    /// mode, or the platform's code when the stencil clear of a 256th NewLayer fails. Null handle:
    /// JORVEL_E_FAIL.
    pub fn setup_stencil(&self, mode: u8) -> JorvelHResult {
        unsafe { sys::Jorvel_GraphicsDevice_SetupStencil(self.as_raw(), mode) }
    }
}

impl Drop for GraphicsDevice {
    fn drop(&mut self) {
        unsafe { sys::Jorvel_GraphicsDevice_Delete(self.raw.as_ptr()) }
    }
}

/// One A8R8G8B8 texture level and its surface.
pub struct Texture {
    raw: NonNull<sys::JorvelTexture_>,
}

impl Texture {
    /// Creates an empty texture; no platform call. Result: handle. None when there is no memory.
    pub fn new() -> Option<Self> {
        NonNull::new(unsafe { sys::Jorvel_Texture_New() }).map(|raw| Self { raw })
    }

    /// The raw handle, still owned by this value.
    pub fn as_raw(&self) -> sys::JorvelTexture {
        self.raw.as_ptr()
    }

    /// Empties the texture, then creates one A8R8G8B8 level of size on the device with usage
    /// (D3DUSAGE_DYNAMIC is dropped where the device lacks dynamic textures) and pool (D3DPOOL_*),
    /// and keeps its level-0 surface. Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL,
    /// nothing released. Null device, or one without a platform device: the texture is emptied,
    /// then JORVEL_E_FAIL; this is how a host lets go of default-pool textures before
    /// Jorvel_GraphicsDevice_Reset. Null size: emptied, then JORVEL_E_FAIL, as with a null device.
    pub fn reset(&self, device: Option<&GraphicsDevice>, size: &JorvelTextureSize, usage: u32, pool: u32) -> JorvelHResult {
        unsafe { sys::Jorvel_Texture_Reset(self.as_raw(), device.map_or(core::ptr::null_mut(), |h| h.as_raw()), size, usage, pool) }
    }

    /// Locks rect of the level-0 surface for reading and writing and reports where its texels are;
    /// pair it with Jorvel_Texture_Unlock before drawing with, resetting or deleting the texture.
    /// Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, result untouched. Otherwise
    /// result is zeroed first; an empty texture, or a rectangle with right <= left or bottom <=
    /// top: JORVEL_E_FAIL, nothing locked. Null rect: the whole surface. Null result:
    /// JORVEL_E_FAIL, nothing locked.
    pub fn lock(&self, rect: Option<&JorvelRect>, result: &mut JorvelTextureLockResult) -> JorvelHResult {
        unsafe { sys::Jorvel_Texture_Lock(self.as_raw(), rect.map_or(core::ptr::null(), |r| r as *const JorvelRect), result) }
    }

    /// Unlocks the level-0 surface. Result: HRESULT, success mapped to 0. Null handle:
    /// JORVEL_E_FAIL.
    pub fn unlock(&self) -> JorvelHResult {
        unsafe { sys::Jorvel_Texture_Unlock(self.as_raw()) }
    }
}

impl Drop for Texture {
    fn drop(&mut self) {
        unsafe { sys::Jorvel_Texture_Delete(self.raw.as_ptr()) }
    }
}

/// A DirectSound 8 playback device.
pub struct AudioDevice {
    raw: NonNull<sys::JorvelAudioDevice_>,
}

impl AudioDevice {
    /// Creates an unopened audio device; no platform call. Result: handle. None when there is no
    /// memory.
    pub fn new() -> Option<Self> {
        NonNull::new(unsafe { sys::Jorvel_AudioDevice_New() }).map(|raw| Self { raw })
    }

    /// The raw handle, still owned by this value.
    pub fn as_raw(&self) -> sys::JorvelAudioDevice {
        self.raw.as_ptr()
    }

    /// Finds DirectSoundCreate8 in the host's dsound.dll module, opens the default playback device
    /// and sets priority cooperation on window (unchecked). Result: HRESULT, success mapped to 0.
    /// Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once the device is open, and for a null
    /// directSound8 or a module without DirectSoundCreate8; after those the call may be repeated.
    pub fn initialize(&self, direct_sound8: sys::JorvelModule, window: sys::JorvelWindow) -> JorvelHResult {
        unsafe { sys::Jorvel_AudioDevice_Initialize(self.as_raw(), direct_sound8, window) }
    }
}

impl Drop for AudioDevice {
    fn drop(&mut self) {
        unsafe { sys::Jorvel_AudioDevice_Delete(self.raw.as_ptr()) }
    }
}

/// A DirectSound buffer with its format, size and focus settings.
pub struct Sound<'a> {
    raw: NonNull<sys::JorvelSound_>,
    _device: PhantomData<&'a AudioDevice>,
}

impl<'a> Sound<'a> {
    /// Creates a sound without a buffer on device, with the format 2 channels, 44100 samples per
    /// second, 16 bits, buffer size 0; no platform call. The device must outlive the sound. Result:
    /// handle. Null device: allowed; such a sound never gets a buffer. None when there is no
    /// memory.
    pub fn new(device: Option<&'a AudioDevice>) -> Option<Self> {
        NonNull::new(unsafe { sys::Jorvel_Sound_New(device.map_or(core::ptr::null_mut(), |h| h.as_raw())) }).map(|raw| Self { raw, _device: PhantomData })
    }

    /// The raw handle, still owned by this value.
    pub fn as_raw(&self) -> sys::JorvelSound {
        self.raw.as_ptr()
    }

    /// Stores the format of the next buffer; an existing buffer keeps its own. Result: none. Null
    /// handle: nothing. Null format: nothing.
    pub fn set_format(&self, format: &JorvelSoundFormat) {
        unsafe { sys::Jorvel_Sound_SetFormat(self.as_raw(), format) }
    }

    /// Stores the size in bytes of the next buffer; 0 means no buffer. Result: none. Null handle:
    /// nothing.
    pub fn set_buffer_size(&self, size: u32) {
        unsafe { sys::Jorvel_Sound_SetBufferSize(self.as_raw(), size) }
    }

    /// Stores whether the next buffer keeps playing while another application has the focus
    /// (DSBCAPS_GLOBALFOCUS); low byte only, not 0 for yes. Result: none. Null handle: nothing.
    pub fn set_keep_focus(&self, keep_focus: u8) {
        unsafe { sys::Jorvel_Sound_SetKeepFocus(self.as_raw(), keep_focus) }
    }

    /// Whether the sound has a device, a buffer and a buffer size other than 0. Result: 32-bit
    /// boolean. Null handle: 0.
    pub fn is_buffer_ready(&self) -> bool {
        (unsafe { sys::Jorvel_Sound_IsBufferReady(self.as_raw()) }) != 0
    }

    /// Creates the buffer when there is none, from the format, size and focus then in force (on an
    /// opened device, with a size other than 0), then copies size bytes of data to offset; a span
    /// past the buffer's end goes on at its start. Reads at most size bytes. Nothing is reported:
    /// Jorvel_Sound_IsBufferReady tells whether a buffer exists. Result: none. Null handle:
    /// nothing. Null data with size > 0: nothing, no buffer created.
    pub fn set_data(&self, offset: u32, data: &[u8]) {
        unsafe { sys::Jorvel_Sound_SetData(self.as_raw(), offset, data.as_ptr().cast(), data.len() as u32) }
    }

    /// Stops and releases the buffer; the next Jorvel_Sound_SetData creates one from the
    /// configuration then in force. Result: none. Null handle: nothing.
    pub fn reset_buffer(&self) {
        unsafe { sys::Jorvel_Sound_ResetBuffer(self.as_raw()) }
    }

    /// Plays the buffer from its play position, looping when the low byte of loop is not 0. Result:
    /// none. Null handle: nothing.
    pub fn play(&self, loop_: u8) {
        unsafe { sys::Jorvel_Sound_Play(self.as_raw(), loop_) }
    }

    /// Stops the buffer; the play position stays where it was. Result: none. Null handle: nothing.
    pub fn stop(&self) {
        unsafe { sys::Jorvel_Sound_Stop(self.as_raw()) }
    }

    /// Sets the volume in hundredths of a decibel, -10000 (silent) to 0 (full). Result: HRESULT,
    /// unchanged. Null handle: JORVEL_E_FAIL.
    pub fn set_volume(&self, volume: i32) -> JorvelHResult {
        unsafe { sys::Jorvel_Sound_SetVolume(self.as_raw(), volume) }
    }

    /// Sets the pan, -10000 (left only) to 10000 (right only), 0 centred. Result: HRESULT,
    /// unchanged. Null handle: JORVEL_E_FAIL.
    pub fn set_pan(&self, pan: i32) -> JorvelHResult {
        unsafe { sys::Jorvel_Sound_SetPan(self.as_raw(), pan) }
    }

    /// Sets the playback rate in samples per second; 0 restores the format's. Result: HRESULT,
    /// unchanged. Null handle: JORVEL_E_FAIL.
    pub fn set_frequency(&self, frequency: u32) -> JorvelHResult {
        unsafe { sys::Jorvel_Sound_SetFrequency(self.as_raw(), frequency) }
    }

    /// Moves the play position to a byte offset in the buffer. Result: none. Null handle: nothing.
    pub fn set_buffer_position(&self, position: u32) {
        unsafe { sys::Jorvel_Sound_SetBufferPosition(self.as_raw(), position) }
    }

    /// The play position, in bytes from the buffer's start. Result: value, 0 when the platform
    /// refuses. Null handle: 0.
    pub fn get_buffer_position(&self) -> u32 {
        unsafe { sys::Jorvel_Sound_GetBufferPosition(self.as_raw()) }
    }

    /// The platform's status flags (DSBSTATUS_PLAYING 0x1, DSBSTATUS_LOOPING 0x4,
    /// DSBSTATUS_BUFFERLOST 0x2, ...). Result: value, 0 when the platform refuses. Null handle: 0.
    pub fn get_status(&self) -> u32 {
        unsafe { sys::Jorvel_Sound_GetStatus(self.as_raw()) }
    }
}

impl<'a> Drop for Sound<'a> {
    fn drop(&mut self) {
        unsafe { sys::Jorvel_Sound_Delete(self.raw.as_ptr()) }
    }
}

/// A DirectInput 8 object and the list of controllers attached when it was initialised.
pub struct GamepadManager {
    raw: NonNull<sys::JorvelGamepadManager_>,
}

impl GamepadManager {
    /// Creates a manager with an empty list; no platform call. Result: handle. None when there is
    /// no memory.
    pub fn new() -> Option<Self> {
        NonNull::new(unsafe { sys::Jorvel_GamepadManager_New() }).map(|raw| Self { raw })
    }

    /// The raw handle, still owned by this value.
    pub fn as_raw(&self) -> sys::JorvelGamepadManager {
        self.raw.as_ptr()
    }

    /// Finds DirectInput8Create in the host's dinput8.dll module, creates the ANSI DirectInput 8
    /// object and lists the game controllers attached now, in the platform's order; the list is
    /// never refreshed. Result: HRESULT, unchanged (that of the listing). Null handle:
    /// JORVEL_E_FAIL. JORVEL_E_FAIL too once initialised, and for a null directInput8 or instance
    /// or a module without DirectInput8Create; after those the call may be repeated.
    pub fn initialize(&self, direct_input8: sys::JorvelModule, instance: sys::JorvelInstance) -> JorvelHResult {
        unsafe { sys::Jorvel_GamepadManager_Initialize(self.as_raw(), direct_input8, instance) }
    }

    /// The number of controllers listed. Result: value (signed). Null handle: 0.
    pub fn get_device_count(&self) -> i32 {
        unsafe { sys::Jorvel_GamepadManager_GetDeviceCount(self.as_raw()) }
    }

    /// Copies the listed record at index into info; an index at or past the count gives 536 zero
    /// bytes. Result: none. Null handle: nothing, info untouched. Null info: nothing.
    pub fn get_device_info(&self, index: u32, info: &mut JorvelGamepadDeviceInfo) {
        unsafe { sys::Jorvel_GamepadManager_GetDeviceInfo(self.as_raw(), index, info) }
    }
}

impl Drop for GamepadManager {
    fn drop(&mut self) {
        unsafe { sys::Jorvel_GamepadManager_Delete(self.raw.as_ptr()) }
    }
}

/// One DirectInput 8 game controller.
pub struct Gamepad {
    raw: NonNull<sys::JorvelGamepad_>,
}

impl Gamepad {
    /// Creates an unbound gamepad; no platform call. Result: handle. None when there is no memory.
    pub fn new() -> Option<Self> {
        NonNull::new(unsafe { sys::Jorvel_Gamepad_New() }).map(|raw| Self { raw })
    }

    /// The raw handle, still owned by this value.
    pub fn as_raw(&self) -> sys::JorvelGamepad {
        self.raw.as_ptr()
    }

    /// Opens the controller instanceGuid through an initialised manager, which is used only during
    /// the call: sets the gamepad data format, the range -1000..1000 on every absolute axis, reads
    /// the capabilities and sets non-exclusive foreground cooperation on window. Result: HRESULT,
    /// unchanged. Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once a controller is held (also
    /// after a failure past its creation: delete such a gamepad), for a null manager or one without
    /// DirectInput, and for a null instanceGuid, with no platform call. A non-null instanceGuid and
    /// window go to the platform unread.
    pub fn initialize(&self, window: sys::JorvelWindow, manager: &GamepadManager, instance_guid: &JorvelGuid) -> JorvelHResult {
        unsafe { sys::Jorvel_Gamepad_Initialize(self.as_raw(), window, manager.as_raw(), instance_guid) }
    }

    /// Acquires the controller, polls it when it needs polling and reads its state into state.
    /// Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL, state untouched. Without a
    /// controller, or when the platform fails: the failure (JORVEL_E_FAIL without one) and 24 zero
    /// bytes. Null state: JORVEL_E_FAIL, no platform call.
    pub fn get_state(&self, state: &mut JorvelGamepadState) -> JorvelHResult {
        unsafe { sys::Jorvel_Gamepad_GetState(self.as_raw(), state) }
    }

    /// The number of buttons the controller reports, which may exceed 16; 0 before its capabilities
    /// were read. Result: value. Null handle: 0.
    pub fn get_button_count(&self) -> u32 {
        unsafe { sys::Jorvel_Gamepad_GetButtonCount(self.as_raw()) }
    }
}

impl Drop for Gamepad {
    fn drop(&mut self) {
        unsafe { sys::Jorvel_Gamepad_Delete(self.raw.as_ptr()) }
    }
}

