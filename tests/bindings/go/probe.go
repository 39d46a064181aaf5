// The Go probe: package jorvelapi against the real DLL, without cgo.
package main

import (
	"fmt"
	"math"
	"os"
	"syscall"
	"time"
	"unsafe"

	"jorvelapi"
)

var (
	kernel32         = syscall.NewLazyDLL("kernel32.dll")
	user32           = syscall.NewLazyDLL("user32.dll")
	gdi32            = syscall.NewLazyDLL("gdi32.dll")
	loadLibrary      = kernel32.NewProc("LoadLibraryA")
	getModuleHandle  = kernel32.NewProc("GetModuleHandleA")
	registerClass    = user32.NewProc("RegisterClassA")
	createWindow     = user32.NewProc("CreateWindowExA")
	destroyWindow    = user32.NewProc("DestroyWindow")
	peekMessage      = user32.NewProc("PeekMessageA")
	translateMessage = user32.NewProc("TranslateMessage")
	dispatchMessage  = user32.NewProc("DispatchMessageA")
	getDC            = user32.NewProc("GetDC")
	releaseDC        = user32.NewProc("ReleaseDC")
	getPixel         = gdi32.NewProc("GetPixel")
)

type wndClass struct {
	style      uint32
	wndProc    uintptr
	clsExtra   int32
	wndExtra   int32
	instance   uintptr
	icon       uintptr
	cursor     uintptr
	background uintptr
	menuName   uintptr
	className  uintptr
}

const size = 128

var checks, failures int

func check(ok bool, what string) {
	checks++
	if !ok {
		failures++
		fmt.Println("FAIL:", what)
	}
}

func cstring(s string) *byte {
	b := append([]byte(s), 0)
	return &b[0]
}

func load(name string) uintptr {
	r, _, _ := loadLibrary.Call(uintptr(unsafe.Pointer(cstring(name))))
	return r
}

func pump() {
	var msg [64]byte
	for {
		r, _, _ := peekMessage.Call(uintptr(unsafe.Pointer(&msg[0])), 0, 0, 0, 1)
		if r == 0 {
			return
		}
		translateMessage.Call(uintptr(unsafe.Pointer(&msg[0])))
		dispatchMessage.Call(uintptr(unsafe.Pointer(&msg[0])))
	}
}

// near tells whether a COLORREF (0x00BBGGRR) is within 6 per channel of 0xRRGGBB.
func near(colorRef uint32, rgb uint32) bool {
	for k := 0; k < 3; k++ {
		a := int((colorRef >> (8 * k)) & 0xFF)
		e := int((rgb >> (8 * (2 - k))) & 0xFF)
		if a-e > 6 || e-a > 6 {
			return false
		}
	}
	return true
}

func vertex(x, y, u, v float32) jorvelapi.SpriteVertex {
	var s jorvelapi.SpriteVertex
	s.SetX(x)
	s.SetY(y)
	s.SetZ(0.5)
	s.SetDiffuse(0xFFFFFFFF)
	s.SetU(u)
	s.SetV(v)
	return s
}

func main() {
	check(jorvelapi.Load() == nil, "JorvelApi.dll and its 54 exports")
	instance, _, _ := getModuleHandle.Call(0)
	class := wndClass{instance: instance, className: uintptr(unsafe.Pointer(cstring("JorvelGoProbe")))}
	class.wndProc = user32.NewProc("DefWindowProcA").Addr()
	registerClass.Call(uintptr(unsafe.Pointer(&class)))
	windowHandle, _, _ := createWindow.Call(0, class.className, uintptr(unsafe.Pointer(cstring("go probe"))),
		0x90000000, 0, 0, size, size, 0, 0, instance, 0)
	pump()
	window := jorvelapi.Window(windowHandle)
	d3d9, dsound, pads := load("d3d9.dll"), load("dsound.dll"), load("JorvelVirtualGamepads.dll")
	check(windowHandle != 0 && d3d9 != 0 && dsound != 0 && pads != 0, "window and modules")

	device := jorvelapi.NewGraphicsDevice()
	var settings jorvelapi.DeviceSettings
	settings.SetWindow(window)
	settings.SetBackBufferWidth(size)
	settings.SetBackBufferHeight(size)
	settings.SetUseStencil(1)
	check(device.Initialize(jorvelapi.Module(d3d9), &settings), "a device from the settings record")

	var caps jorvelapi.TextureCaps
	for k := range caps {
		caps[k] = 0xEE
	}
	check(device.GetTextureCaps(&caps), "GetTextureCaps")
	check(caps.NonPowerOfTwo() <= 1 && caps.NonSquare() <= 1, "caps flags are 0 or 1")
	check(caps.MaxWidth() >= 256 && caps.MaxWidth() <= 65536 && caps.MaxHeight() >= 256 && caps.MaxHeight() <= 65536,
		"caps sizes read at their unaligned offsets")

	texture := jorvelapi.NewTexture()
	var textureSize jorvelapi.TextureSize
	textureSize.SetWidth(16)
	textureSize.SetHeight(16)
	check(texture.Reset(device, &textureSize, 0, 1) == jorvelapi.SOK, "Texture_Reset")
	var lock jorvelapi.TextureLockResult
	check(texture.Lock(nil, &lock) == jorvelapi.SOK, "Texture_Lock of the whole surface")
	check(lock.Bits() != 0 && lock.Pitch() >= 64, "the lock result: bits and pitch")
	if lock.Bits() != 0 {
		texels := unsafe.Slice((*byte)(unsafe.Pointer(lock.Bits())), int(lock.Pitch())*16)
		for row := 0; row < 16; row++ {
			for column := 0; column < 16; column++ {
				p := row*int(lock.Pitch()) + 4*column
				texels[p], texels[p+1], texels[p+2], texels[p+3] = 0x60, 0xC0, 0x30, 0xFF
			}
		}
	}
	check(texture.Unlock() == jorvelapi.SOK, "Texture_Unlock")

	device.SetRenderState(22, 1)
	var projection jorvelapi.Matrix
	projection.SetM(0, 0, 2.0/size)
	projection.SetM(1, 1, -2.0/size)
	projection.SetM(2, 2, 1)
	projection.SetM(3, 0, -1)
	projection.SetM(3, 1, 1)
	projection.SetM(3, 3, 1)
	device.SetTransform(jorvelapi.TransformProjection, &projection)
	vertices := []jorvelapi.SpriteVertex{vertex(0, 0, 0, 0), vertex(size/2, 0, 1, 0), vertex(0, size, 0, 1),
		vertex(size/2, size, 1, 1)}
	indices := []uint16{0, 1, 2, 2, 1, 3}
	var left, right uint32
	for frame := 0; frame < 50; frame++ {
		device.Clear(0xFF2040A0)
		device.BeginScene()
		device.SetTexture(texture)
		device.DrawSpritePrimitives(vertices, indices, 0, 1)
		device.SetTexture(0)
		device.EndScene()
		device.Present()
		pump()
		time.Sleep(20 * time.Millisecond)
		dc, _, _ := getDC.Call(0)
		l, _, _ := getPixel.Call(dc, 32, 64)
		r, _, _ := getPixel.Call(dc, 96, 64)
		releaseDC.Call(0, dc)
		left, right = uint32(l), uint32(r)
		if near(left, 0x30C060) && near(right, 0x2040A0) {
			break
		}
	}
	check(near(left, 0x30C060), "the textured quad on the screen")
	check(near(right, 0x2040A0), "the clear colour on the screen")

	audio := jorvelapi.NewAudioDevice()
	check(audio.Initialize(jorvelapi.Module(dsound), window) == jorvelapi.SOK, "AudioDevice_Initialize")
	sound := jorvelapi.NewSound(audio)
	var format jorvelapi.SoundFormat
	format.SetChannels(2)
	format.SetSamplesPerSecond(44100)
	format.SetBitsPerSample(16)
	sound.SetFormat(&format)
	samples := make([]byte, 8820*4)
	for k := 0; k < len(samples)/2; k++ {
		v := int16(8000)
		if (k/2)%100 >= 50 {
			v = -8000
		}
		samples[2*k], samples[2*k+1] = byte(v), byte(uint16(v)>>8)
	}
	sound.SetBufferSize(uint32(len(samples)))
	sound.SetData(0, samples)
	check(sound.IsBufferReady(), "the first upload made a buffer")
	sound.Play(1)
	check(sound.GetStatus()&1 != 0, "the sound plays")
	failed := 0
	for k := 0; k < 200000; k++ {
		device.SetRenderState(22, 1)
		if sound.SetPan(0).Failed() {
			failed++
		}
	}
	check(failed == 0, "400000 calls in a row")
	sound.Stop()

	attach := syscall.NewLazyDLL("JorvelVirtualGamepads.dll").NewProc("JorvelVirtualGamepads_Attach")
	setState := syscall.NewLazyDLL("JorvelVirtualGamepads.dll").NewProc("JorvelVirtualGamepads_SetState")
	r, _, _ := attach.Call(uintptr(unsafe.Pointer(cstring("Probe Pad"))), 16, 0)
	pad := int32(uint32(r))
	check(pad >= 0, "a virtual controller attached")
	manager := jorvelapi.NewGamepadManager()
	check(manager.Initialize(jorvelapi.Module(pads), jorvelapi.Instance(instance)) == jorvelapi.SOK,
		"GamepadManager_Initialize")
	check(manager.GetDeviceCount() >= 1, "the controller is listed")
	var info jorvelapi.GamepadDeviceInfo
	manager.GetDeviceInfo(0, &info)
	name := info.InstanceName()
	end := 0
	for end < len(name) && name[end] != 0 {
		end++
	}
	check(string(name[:end]) == "Probe Pad", "its name in the device record")
	gamepad := jorvelapi.NewGamepad()
	check(gamepad.Initialize(window, manager, info.InstanceGuid()) == jorvelapi.SOK, "Gamepad_Initialize")
	// Float arguments: on the stack in 32 bits on 386, in XMM1 and XMM2 on amd64,
	// where package syscall loads the first four arguments into both register sets.
	r, _, _ = setState.Call(uintptr(pad), uintptr(math.Float32bits(1)), uintptr(math.Float32bits(-1)), 1<<3)
	check(uint8(r) == 1, "the virtual controller moved")
	var state jorvelapi.GamepadState
	check(!gamepad.GetState(&state).Failed(), "Gamepad_GetState")
	check(state.X() == 1000 && state.Y() == -1000, "the axes read back")
	check(state.Buttons()[3]&0x80 != 0, "button 3 reads back pressed")

	gamepad.Delete()
	manager.Delete()
	sound.Delete()
	audio.Delete()
	texture.Delete()
	device.Delete()
	destroyWindow.Call(windowHandle)

	fmt.Printf("go probe: %d passed, %d failed\n", checks-failures, failures)
	if failures != 0 {
		os.Exit(1)
	}
}
