//! The Rust probe: the safe layer and the raw crate against the real DLL.
use core::ffi::c_void;
use core::ptr::null_mut;
use jorvel_api::*;

type Handle = *mut c_void;

#[repr(C)]
struct WndClassA {
    style: u32,
    wnd_proc: Handle,
    cls_extra: i32,
    wnd_extra: i32,
    instance: Handle,
    icon: Handle,
    cursor: Handle,
    background: Handle,
    menu_name: *const u8,
    class_name: *const u8,
}

#[link(name = "kernel32")]
extern "system" {
    fn LoadLibraryA(name: *const u8) -> Handle;
    fn GetProcAddress(module: Handle, name: *const u8) -> Handle;
    fn GetModuleHandleA(name: *const u8) -> Handle;
    fn Sleep(ms: u32);
}

#[link(name = "user32")]
extern "system" {
    fn RegisterClassA(class: *const WndClassA) -> u16;
    fn CreateWindowExA(ex: u32, class: *const u8, title: *const u8, style: u32, x: i32, y: i32, w: i32, h: i32,
                       parent: Handle, menu: Handle, instance: Handle, param: Handle) -> Handle;
    fn DestroyWindow(window: Handle) -> i32;
    fn PeekMessageA(msg: *mut [u8; 64], window: Handle, first: u32, last: u32, remove: u32) -> i32;
    fn TranslateMessage(msg: *const [u8; 64]) -> i32;
    fn DispatchMessageA(msg: *const [u8; 64]) -> isize;
    fn GetDC(window: Handle) -> Handle;
    fn ReleaseDC(window: Handle, dc: Handle) -> i32;
}

#[link(name = "gdi32")]
extern "system" {
    fn GetPixel(dc: Handle, x: i32, y: i32) -> u32;
}

type Attach = extern "C" fn(*const u8, u32, u8) -> i32;
type SetState = extern "C" fn(i32, f32, f32, u32) -> u8;

const SIZE: u32 = 128;

struct Probe {
    checks: u32,
    failures: u32,
}

impl Probe {
    fn check(&mut self, ok: bool, what: &str) {
        self.checks += 1;
        if !ok {
            self.failures += 1;
            println!("FAIL: {}", what);
        }
    }
}

fn pump() {
    let mut msg = [0u8; 64];
    unsafe {
        while PeekMessageA(&mut msg, null_mut(), 0, 0, 1) != 0 {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

/// A COLORREF (0x00BBGGRR) near 0xRRGGBB.
fn near(color_ref: u32, rgb: u32) -> bool {
    (0..3).all(|k| {
        let a = ((color_ref >> (8 * k)) & 0xFF) as i32;
        let e = ((rgb >> (8 * (2 - k))) & 0xFF) as i32;
        (a - e).abs() <= 6
    })
}

fn vertex(x: f32, y: f32, u: f32, v: f32) -> JorvelSpriteVertex {
    JorvelSpriteVertex { x, y, z: 0.5, diffuse: 0xFFFF_FFFF, u, v }
}

#[cfg(target_arch = "x86")]
fn stack_pointer() -> usize {
    let sp: usize;
    unsafe { core::arch::asm!("mov {}, esp", out(reg) sp) };
    sp
}

/// Many calls in a row through the raw crate: a wrong convention on 32-bit
/// moves the stack pointer on every call.
#[inline(never)]
fn many_calls(probe: &mut Probe, device: &GraphicsDevice, sound: &Sound) {
    #[cfg(target_arch = "x86")]
    let before = stack_pointer();
    let mut failed = 0;
    for _ in 0..200_000 {
        unsafe { sys::Jorvel_GraphicsDevice_SetRenderState(device.as_raw(), 22, 1) };
        if unsafe { sys::Jorvel_Sound_SetPan(sound.as_raw(), 0) } < 0 {
            failed += 1;
        }
    }
    #[cfg(target_arch = "x86")]
    probe.check(stack_pointer() == before, "the stack pointer is where it was after 400000 calls");
    probe.check(failed == 0, "SetPan succeeded every time");
}

fn main() {
    let mut probe = Probe { checks: 0, failures: 0 };

    // The records as the compiler lays them out, against the interface's figures.
    let caps = JorvelTextureCaps::default();
    let base = &caps as *const _ as usize;
    probe.check(core::ptr::addr_of!(caps.maxWidth) as usize - base == 2, "TextureCaps.maxWidth at offset 2");
    let format = JorvelSoundFormat::default();
    let base = &format as *const _ as usize;
    probe.check(core::ptr::addr_of!(format.samplesPerSecond) as usize - base == 2,
                "SoundFormat.samplesPerSecond at offset 2");
    let settings = JorvelDeviceSettings::default();
    let base = &settings as *const _ as usize;
    let (_, size, fields) = LAYOUTS.iter().find(|(name, _, _)| *name == "JorvelDeviceSettings").unwrap();
    probe.check(core::mem::size_of::<JorvelDeviceSettings>() == *size, "DeviceSettings size");
    probe.check(core::ptr::addr_of!(settings.useStencil) as usize - base == fields[3].1, "DeviceSettings.useStencil");

    let (window, d3d9, dsound, pads) = unsafe {
        let class = WndClassA {
            style: 0,
            wnd_proc: GetProcAddress(LoadLibraryA(b"user32.dll\0".as_ptr()), b"DefWindowProcA\0".as_ptr()),
            cls_extra: 0,
            wnd_extra: 0,
            instance: GetModuleHandleA(core::ptr::null()),
            icon: null_mut(),
            cursor: null_mut(),
            background: null_mut(),
            menu_name: core::ptr::null(),
            class_name: b"JorvelRustProbe\0".as_ptr(),
        };
        RegisterClassA(&class);
        let window = CreateWindowExA(0, class.class_name, b"rust probe\0".as_ptr(), 0x9000_0000, 0, 0, SIZE as i32,
                                     SIZE as i32, null_mut(), null_mut(), class.instance, null_mut());
        pump();
        (window, LoadLibraryA(b"d3d9.dll\0".as_ptr()), LoadLibraryA(b"dsound.dll\0".as_ptr()),
         LoadLibraryA(b"JorvelVirtualGamepads.dll\0".as_ptr()))
    };
    probe.check(!window.is_null() && !d3d9.is_null() && !dsound.is_null() && !pads.is_null(), "window and modules");

    let device = GraphicsDevice::new().expect("a graphics device");
    let settings = JorvelDeviceSettings { window, backBufferWidth: SIZE, backBufferHeight: SIZE, useStencil: 1 };
    probe.check(device.initialize(d3d9, &settings), "a device from the settings record");

    let mut caps = JorvelTextureCaps { nonPowerOfTwo: 0xEE, nonSquare: 0xEE, maxWidth: 0, maxHeight: 0 };
    probe.check(device.get_texture_caps(&mut caps), "GetTextureCaps");
    let (npot, square, width, height) = (caps.nonPowerOfTwo, caps.nonSquare, caps.maxWidth, caps.maxHeight);
    probe.check(npot <= 1 && square <= 1, "caps flags are 0 or 1");
    probe.check((256..=65536).contains(&width) && (256..=65536).contains(&height),
                "caps sizes read at their unaligned offsets");

    let texture = Texture::new().expect("a texture");
    probe.check(texture.reset(Some(&device), &JorvelTextureSize { width: 16, height: 16 }, 0, 1) == 0, "Texture_Reset");
    let mut lock = JorvelTextureLockResult::default();
    probe.check(texture.lock(None, &mut lock) == 0, "Texture_Lock of the whole surface");
    let (bits, pitch) = (lock.bits, lock.pitch);
    probe.check(!bits.is_null() && pitch >= 64, "the lock result: bits and pitch");
    if !bits.is_null() {
        for row in 0..16 {
            let texels = unsafe { (bits as *mut u8).add(row * pitch as usize) as *mut u32 };
            for column in 0..16 {
                unsafe { texels.add(column).write_unaligned(0xFF30_C060) };
            }
        }
    }
    probe.check(texture.unlock() == 0, "Texture_Unlock");

    device.set_render_state(22, 1);
    let mut projection = JorvelMatrix::default();
    projection.m[0][0] = 2.0 / SIZE as f32;
    projection.m[1][1] = -2.0 / SIZE as f32;
    projection.m[2][2] = 1.0;
    projection.m[3] = [-1.0, 1.0, 0.0, 1.0];
    device.set_transform(JORVEL_TRANSFORM_PROJECTION, &projection);
    let half = SIZE as f32 / 2.0;
    let vertices = [vertex(0.0, 0.0, 0.0, 0.0), vertex(half, 0.0, 1.0, 0.0), vertex(0.0, SIZE as f32, 0.0, 1.0),
                    vertex(half, SIZE as f32, 1.0, 1.0)];
    let indices = [0u16, 1, 2, 2, 1, 3];
    let (mut left, mut right) = (0, 0);
    for _ in 0..50 {
        device.clear(0xFF20_40A0);
        device.begin_scene();
        device.set_texture(Some(&texture));
        device.draw_sprite_primitives(&vertices, &indices, 0, 1);
        device.set_texture(None);
        device.end_scene();
        device.present();
        pump();
        unsafe {
            Sleep(20);
            let dc = GetDC(null_mut());
            left = GetPixel(dc, 32, 64);
            right = GetPixel(dc, 96, 64);
            ReleaseDC(null_mut(), dc);
        }
        if near(left, 0x30C060) && near(right, 0x2040A0) {
            break;
        }
    }
    probe.check(near(left, 0x30C060), "the textured quad on the screen");
    probe.check(near(right, 0x2040A0), "the clear colour on the screen");

    let audio = AudioDevice::new().expect("an audio device");
    probe.check(audio.initialize(dsound, window) == 0, "AudioDevice_Initialize");
    {
        let sound = Sound::new(Some(&audio)).expect("a sound");
        sound.set_format(&JorvelSoundFormat { channels: 2, samplesPerSecond: 44100, bitsPerSample: 16 });
        let samples: Vec<u8> = (0..8820 * 2)
            .flat_map(|k: i32| if (k / 2) % 100 < 50 { 8000i16 } else { -8000 }.to_le_bytes())
            .collect();
        sound.set_buffer_size(samples.len() as u32);
        sound.set_data(0, &samples);
        probe.check(sound.is_buffer_ready(), "the first upload made a buffer");
        sound.play(1);
        probe.check(sound.get_status() & 1 != 0, "the sound plays");
        many_calls(&mut probe, &device, &sound);
        sound.stop();
    }

    let attach: Attach = unsafe { core::mem::transmute(GetProcAddress(pads, b"JorvelVirtualGamepads_Attach\0".as_ptr())) };
    let set_state: SetState =
        unsafe { core::mem::transmute(GetProcAddress(pads, b"JorvelVirtualGamepads_SetState\0".as_ptr())) };
    let pad = attach(b"Probe Pad\0".as_ptr(), 16, 0);
    probe.check(pad >= 0, "a virtual controller attached");
    let manager = GamepadManager::new().expect("a gamepad manager");
    probe.check(manager.initialize(pads, unsafe { GetModuleHandleA(core::ptr::null()) }) == 0,
                "GamepadManager_Initialize");
    probe.check(manager.get_device_count() >= 1, "the controller is listed");
    let mut info = JorvelGamepadDeviceInfo::default();
    manager.get_device_info(0, &mut info);
    let name: Vec<u8> = info.instanceName.iter().take_while(|&&c| c != 0).map(|&c| c as u8).collect();
    probe.check(name == b"Probe Pad", "its name in the device record");
    let gamepad = Gamepad::new().expect("a gamepad");
    let guid = info.instanceGuid;
    probe.check(gamepad.initialize(window, &manager, &guid) == 0, "Gamepad_Initialize");
    probe.check(set_state(pad, 1.0, -1.0, 1 << 3) == 1, "the virtual controller moved");
    let mut state = JorvelGamepadState { x: 7, y: 7, buttons: [0xEE; 16] };
    probe.check(gamepad.get_state(&mut state) >= 0, "Gamepad_GetState");
    let (x, y) = (state.x, state.y);
    probe.check(x == 1000 && y == -1000, "the axes read back");
    probe.check(state.buttons[3] & 0x80 != 0, "button 3 reads back pressed");

    drop(gamepad);
    drop(manager);
    drop(audio);
    drop(texture);
    drop(device);
    unsafe { DestroyWindow(window) };

    println!("rust probe: {} passed, {} failed", probe.checks - probe.failures, probe.failures);
    std::process::exit(if probe.failures == 0 { 0 } else { 1 });
}
