// Written by tools/bindgen.py from api/JorvelApi.json; do not edit.
// Records are blittable with Pack = 1 (8-bit booleans are byte, never bool);
// every import is cdecl, which the 32-bit DLL needs and the 64-bit one ignores.
using System;
using System.Runtime.InteropServices;

namespace Jorvel
{
    /// <summary>The library's constants.</summary>
    public static class Constants
    {
        /// <summary>
        /// Success.
        /// </summary>
        public const int S_OK = 0;
        /// <summary>
        /// The library's own refusal, and the platform's E_FAIL.
        /// </summary>
        public const int E_FAIL = unchecked((int)0x80004005);
        /// <summary>
        /// Transform code of Jorvel_GraphicsDevice_SetTransform: the world matrix.
        /// </summary>
        public const int TRANSFORM_WORLD = 0;
        /// <summary>
        /// Transform code of Jorvel_GraphicsDevice_SetTransform: the view matrix.
        /// </summary>
        public const int TRANSFORM_VIEW = 1;
        /// <summary>
        /// Transform code of Jorvel_GraphicsDevice_SetTransform: the projection matrix.
        /// </summary>
        public const int TRANSFORM_PROJECTION = 2;
        /// <summary>
        /// The most sprites one run can address with 16-bit indices.
        /// </summary>
        public const uint MAX_SPRITES = 16384;
    }

    /// <summary>
    /// Modes of Jorvel_GraphicsDevice_SetupStencil. Layers are numbered 1..255 from the last stencil clear;
    /// opening the 256th clears the stencil and starts again at 1.
    /// </summary>
    public enum StencilMode : byte
    {
        /// <summary>
        /// open the next layer: drawing writes its number
        /// </summary>
        NewLayer = 0,
        /// <summary>
        /// draw only where the stencil holds the current layer
        /// </summary>
        InsideLayer = 1,
        /// <summary>
        /// stencil test off; the numbering goes on
        /// </summary>
        Off = 2,
    }

    /// <summary>
    /// 16 bytes: the platform's GUID.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public unsafe struct Guid
    {
        public uint Data1;
        public ushort Data2;
        public ushort Data3;
        public fixed byte Data4[8];
    }

    /// <summary>
    /// 16 bytes: the platform's RECT; right and bottom are exclusive.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public struct Rect
    {
        public int Left;
        public int Top;
        public int Right;
        public int Bottom;
    }

    /// <summary>
    /// 8 bytes: the platform's POINT.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public struct Point
    {
        public int X;
        public int Y;
    }

    /// <summary>
    /// 64 bytes: the platform's D3DMATRIX, row-major; m[3][0..2] is the translation of a row-vector transform.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public unsafe struct Matrix
    {
        public fixed float M[16];
    }

    /// <summary>
    /// 24 bytes: the platform's D3DVIEWPORT9, in pixels and depth 0..1.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public struct Viewport
    {
        public uint X;
        public uint Y;
        public uint Width;
        public uint Height;
        public float MinZ;
        public float MaxZ;
    }

    /// <summary>
    /// 13 bytes (17 in the 64-bit DLL), read by Jorvel_GraphicsDevice_Initialize and _Reset and never kept. A
    /// host that declares it with 4-byte alignment has 3 padding bytes after useStencil; the library never
    /// reads them.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public struct DeviceSettings
    {
        /// <summary>
        /// the focus window and the device window
        /// </summary>
        public IntPtr Window;
        /// <summary>
        /// pixels, passed on unchanged (0: the window's)
        /// </summary>
        public uint BackBufferWidth;
        /// <summary>
        /// pixels, passed on unchanged (0: the window's)
        /// </summary>
        public uint BackBufferHeight;
        /// <summary>
        /// not 0: an automatic D24S8 depth-stencil buffer
        /// </summary>
        public byte UseStencil;
    }

    /// <summary>
    /// 10 bytes, written by Jorvel_GraphicsDevice_GetTextureCaps; the 32-bit fields are unaligned.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public struct TextureCaps
    {
        /// <summary>
        /// 1: sizes need not be powers of two
        /// </summary>
        public byte NonPowerOfTwo;
        /// <summary>
        /// 1: width and height may differ
        /// </summary>
        public byte NonSquare;
        /// <summary>
        /// texels
        /// </summary>
        public uint MaxWidth;
        /// <summary>
        /// texels
        /// </summary>
        public uint MaxHeight;
    }

    /// <summary>
    /// 24 bytes: the vertex format XYZ | DIFFUSE | TEX1 (0x142). Four per sprite; sprite k owns vertices
    /// 4k..4k+3 and the six 16-bit indices 6k..6k+5, whose values are absolute vertex numbers: one index array
    /// laid out for the most sprites serves every run.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public struct SpriteVertex
    {
        /// <summary>
        /// position, through the world, view and projection transforms
        /// </summary>
        public float X;
        public float Y;
        public float Z;
        /// <summary>
        /// multiplies the stage-0 texel, colour and alpha
        /// </summary>
        public uint Diffuse;
        /// <summary>
        /// stage-0 texture coordinates
        /// </summary>
        public float U;
        public float V;
    }

    /// <summary>
    /// 8 bytes, read by Jorvel_Texture_Reset.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public struct TextureSize
    {
        /// <summary>
        /// texels
        /// </summary>
        public uint Width;
        /// <summary>
        /// texels
        /// </summary>
        public uint Height;
    }

    /// <summary>
    /// 8 bytes (12 in the 64-bit DLL), written by Jorvel_Texture_Lock: pointer first, then pitch (the reverse
    /// of D3DLOCKED_RECT). Texels are 32-bit 0xAARRGGBB; row r of the locked rectangle starts at bits + r *
    /// pitch, and pitch may exceed the rectangle's width * 4.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public struct TextureLockResult
    {
        /// <summary>
        /// the locked rectangle's top-left texel
        /// </summary>
        public IntPtr Bits;
        /// <summary>
        /// bytes from one row to the next
        /// </summary>
        public int Pitch;
    }

    /// <summary>
    /// 8 bytes, read by Jorvel_Sound_SetFormat; samplesPerSecond is unaligned at offset 2. PCM; the platform
    /// judges the values when it creates the buffer.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public struct SoundFormat
    {
        /// <summary>
        /// interleaved channels; 2 after New
        /// </summary>
        public ushort Channels;
        /// <summary>
        /// 44100 after New
        /// </summary>
        public uint SamplesPerSecond;
        /// <summary>
        /// one sample of one channel; 16 after New
        /// </summary>
        public ushort BitsPerSample;
    }

    /// <summary>
    /// 536 bytes, written by Jorvel_GamepadManager_GetDeviceInfo. The address of the record is the address of
    /// its instance GUID, the form Jorvel_Gamepad_Initialize takes.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public unsafe struct GamepadDeviceInfo
    {
        public Guid InstanceGuid;
        /// <summary>
        /// NUL-terminated, system code page; all 260 bytes as listed
        /// </summary>
        public fixed byte InstanceName[260];
        /// <summary>
        /// zero
        /// </summary>
        public fixed byte Reserved[260];
    }

    /// <summary>
    /// 24 bytes, written by Jorvel_Gamepad_GetState: the platform writes it directly, in the data format the
    /// gamepad sets.
    /// </summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    public unsafe struct GamepadState
    {
        /// <summary>
        /// X axis, -1000 .. 1000
        /// </summary>
        public int X;
        /// <summary>
        /// Y axis, -1000 .. 1000
        /// </summary>
        public int Y;
        /// <summary>
        /// high bit set while the button is pressed
        /// </summary>
        public fixed byte Buttons[16];
    }

    /// <summary>The 54 exports as the DLL has them: handles and platform handles are IntPtr.</summary>
    public static class Native
    {
        public const string Library = "JorvelApi";

        /// <summary>
        /// Creates an empty graphics device; no platform call. Result: handle.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_New", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern IntPtr Jorvel_GraphicsDevice_New();

        /// <summary>
        /// Unbinds the stage-0 texture, releases the back buffer, the device and the Direct3D object, and frees
        /// the object. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_Delete", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GraphicsDevice_Delete(IntPtr device);

        /// <summary>
        /// Finds Direct3DCreate9 in the host's d3d9.dll module and creates a windowed device on
        /// settings-&gt;window (hardware, then mixed, then software vertex processing), sets the default sprite
        /// state and keeps the back buffer. Result: 8-bit boolean, 1 when a device was created. Null handle: 0.
        /// Null direct3D9, or a module without Direct3DCreate9: 0, the call may be repeated. Null settings: 0,
        /// nothing created. Succeeds once per object: 0 once it holds a Direct3D object, also after all three
        /// creation attempts failed (then only Delete is left).
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_Initialize", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern byte Jorvel_GraphicsDevice_Initialize(IntPtr device, IntPtr direct3D9, [In] ref DeviceSettings settings);

        /// <summary>
        /// Releases the back buffer, resets the device with new settings and, when that succeeds, sets the
        /// default state again and re-fetches the back buffer. Default-pool textures must be emptied first
        /// (Jorvel_Texture_Reset with a null device). The stencil layer number is kept. Result: HRESULT,
        /// unchanged. Null handle: JORVEL_E_FAIL. Null settings: JORVEL_E_FAIL, nothing changes.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_Reset", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GraphicsDevice_Reset(IntPtr device, [In] ref DeviceSettings settings);

        /// <summary>
        /// Tells whether the device can draw: D3DERR_DEVICELOST while it cannot, D3DERR_DEVICENOTRESET when it
        /// waits for Reset. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_TestCooperativeLevel", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GraphicsDevice_TestCooperativeLevel(IntPtr device);

        /// <summary>
        /// Opens a scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_BeginScene", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GraphicsDevice_BeginScene(IntPtr device);

        /// <summary>
        /// Closes the scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_EndScene", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GraphicsDevice_EndScene(IntPtr device);

        /// <summary>
        /// Presents the whole back buffer in the whole window. Result: HRESULT, unchanged. Null handle:
        /// JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_Present", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GraphicsDevice_Present(IntPtr device);

        /// <summary>
        /// Clears the render target to color; also clears the stencil to 0 when a layer was opened since the
        /// last clear, which restarts the layer numbers. The depth buffer is never cleared. Result: HRESULT,
        /// unchanged. Null handle: JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_Clear", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GraphicsDevice_Clear(IntPtr device, uint color);

        /// <summary>
        /// Sets a platform render state (a D3DRS_ number and its value), unchecked. Result: none. Null handle:
        /// nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_SetRenderState", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GraphicsDevice_SetRenderState(IntPtr device, uint state, uint value);

        /// <summary>
        /// Binds the texture to stage 0. Result: none. Null handle: nothing. Null texture, or one never reset
        /// or emptied: stage 0 is unbound.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_SetTexture", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GraphicsDevice_SetTexture(IntPtr device, IntPtr texture);

        /// <summary>
        /// Sets the world, view or projection matrix (JORVEL_TRANSFORM_*); any other code does nothing. Result:
        /// none. Null handle: nothing. Null matrix: nothing, no platform call.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_SetTransform", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GraphicsDevice_SetTransform(IntPtr device, int transform, [In] ref Matrix matrix);

        /// <summary>
        /// Sets the viewport. Result: none. Null handle: nothing. Null viewport: nothing, no platform call.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_SetViewport", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GraphicsDevice_SetViewport(IntPtr device, [In] ref Viewport viewport);

        /// <summary>
        /// Makes the texture's surface render target 0; the texture must have been reset with
        /// D3DUSAGE_RENDERTARGET in the default pool. Result: HRESULT, success mapped to 0. Null handle:
        /// JORVEL_E_FAIL. Null texture, or one never reset or emptied: the back buffer.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_SetRenderTarget", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GraphicsDevice_SetRenderTarget(IntPtr device, IntPtr texture);

        /// <summary>
        /// Copies sourceRect of the source's surface (system memory) to destinationPoint of the destination's
        /// surface (default pool). Result: none. Null handle: nothing. Null source or destination, or either
        /// never reset or emptied: nothing, no platform call. Null sourceRect: the whole source. Null
        /// destinationPoint: the destination's origin.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_UpdateSurface", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GraphicsDevice_UpdateSurface(IntPtr device, IntPtr source, IntPtr sourceRect, IntPtr destination, IntPtr destinationPoint);

        /// <summary>
        /// Copies the source texture (system memory) to the destination (default pool). Result: none. Null
        /// handle: nothing. Null source or destination, or either never reset or emptied: nothing, no platform
        /// call.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_UpdateTexture", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GraphicsDevice_UpdateTexture(IntPtr device, IntPtr source, IntPtr destination);

        /// <summary>
        /// The platform's estimate of the texture memory left, in bytes. Result: value. Null handle: 0.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_GetAvailableTextureMemorySize", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern uint Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(IntPtr device);

        /// <summary>
        /// Asks the device for its capabilities and fills caps; every call asks anew. Result: 8-bit boolean, 1
        /// when caps was filled. Null handle: 0, caps untouched. Without a device, or when the platform
        /// refuses: 0, caps all zero. Null caps: 0, nothing written.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_GetTextureCaps", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern byte Jorvel_GraphicsDevice_GetTextureCaps(IntPtr device, out TextureCaps caps);

        /// <summary>
        /// Draws sprites firstSprite .. firstSprite + spriteCount - 1 in one platform call, straight from the
        /// host's arrays, which both start at sprite 0; nothing is copied or kept. firstSprite + spriteCount
        /// must not exceed JORVEL_MAX_SPRITES, and the arrays hold at least 4 (first + count) vertices and 6
        /// (first + count) indices: the library cannot check either. Result: none. Null handle: nothing. Null
        /// vertices or indices: nothing, no platform call.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_DrawSpritePrimitives", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GraphicsDevice_DrawSpritePrimitives(IntPtr device, [In] SpriteVertex[] vertices, [In] ushort[] indices, uint firstSprite, uint spriteCount);

        /// <summary>
        /// Sets the stencil states of a JorvelStencilMode (low byte of mode); any other mode does nothing. The
        /// device needs settings-&gt;useStencil. Result: HRESULT, 0 on success: 0 for every mode, or the
        /// platform's code when the stencil clear of a 256th NewLayer fails. Null handle: JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GraphicsDevice_SetupStencil", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GraphicsDevice_SetupStencil(IntPtr device, byte mode);

        /// <summary>
        /// Creates an empty texture; no platform call. Result: handle.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Texture_New", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern IntPtr Jorvel_Texture_New();

        /// <summary>
        /// Releases the surface and the texture and frees the object. A device that still has it bound keeps
        /// its own reference until it binds another. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Texture_Delete", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Texture_Delete(IntPtr texture);

        /// <summary>
        /// Empties the texture, then creates one A8R8G8B8 level of size on the device with usage
        /// (D3DUSAGE_DYNAMIC is dropped where the device lacks dynamic textures) and pool (D3DPOOL_*), and
        /// keeps its level-0 surface. Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, nothing
        /// released. Null device, or one without a platform device: the texture is emptied, then JORVEL_E_FAIL;
        /// this is how a host lets go of default-pool textures before Jorvel_GraphicsDevice_Reset. Null size:
        /// emptied, then JORVEL_E_FAIL, as with a null device.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Texture_Reset", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_Texture_Reset(IntPtr texture, IntPtr device, [In] ref TextureSize size, uint usage, uint pool);

        /// <summary>
        /// Locks rect of the level-0 surface for reading and writing and reports where its texels are; pair it
        /// with Jorvel_Texture_Unlock before drawing with, resetting or deleting the texture. Result: HRESULT,
        /// 0 on success. Null handle: JORVEL_E_FAIL, result untouched. Otherwise result is zeroed first; an
        /// empty texture, or a rectangle with right &lt;= left or bottom &lt;= top: JORVEL_E_FAIL, nothing
        /// locked. Null rect: the whole surface. Null result: JORVEL_E_FAIL, nothing locked.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Texture_Lock", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_Texture_Lock(IntPtr texture, IntPtr rect, out TextureLockResult result);

        /// <summary>
        /// Unlocks the level-0 surface. Result: HRESULT, success mapped to 0. Null handle: JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Texture_Unlock", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_Texture_Unlock(IntPtr texture);

        /// <summary>
        /// Creates an unopened audio device; no platform call. Result: handle.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_AudioDevice_New", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern IntPtr Jorvel_AudioDevice_New();

        /// <summary>
        /// Releases the DirectSound object and frees the object; its sounds must be deleted first. Result:
        /// none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_AudioDevice_Delete", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_AudioDevice_Delete(IntPtr device);

        /// <summary>
        /// Finds DirectSoundCreate8 in the host's dsound.dll module, opens the default playback device and sets
        /// priority cooperation on window (unchecked). Result: HRESULT, success mapped to 0. Null handle:
        /// JORVEL_E_FAIL. JORVEL_E_FAIL too once the device is open, and for a null directSound8 or a module
        /// without DirectSoundCreate8; after those the call may be repeated.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_AudioDevice_Initialize", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_AudioDevice_Initialize(IntPtr device, IntPtr directSound8, IntPtr window);

        /// <summary>
        /// Creates a sound without a buffer on device, with the format 2 channels, 44100 samples per second, 16
        /// bits, buffer size 0; no platform call. The device must outlive the sound. Result: handle. Null
        /// device: allowed; such a sound never gets a buffer.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_New", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern IntPtr Jorvel_Sound_New(IntPtr device);

        /// <summary>
        /// Stops and releases the buffer and frees the object. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_Delete", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Sound_Delete(IntPtr sound);

        /// <summary>
        /// Stores the format of the next buffer; an existing buffer keeps its own. Result: none. Null handle:
        /// nothing. Null format: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_SetFormat", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Sound_SetFormat(IntPtr sound, [In] ref SoundFormat format);

        /// <summary>
        /// Stores the size in bytes of the next buffer; 0 means no buffer. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_SetBufferSize", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Sound_SetBufferSize(IntPtr sound, uint size);

        /// <summary>
        /// Stores whether the next buffer keeps playing while another application has the focus
        /// (DSBCAPS_GLOBALFOCUS); low byte only, not 0 for yes. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_SetKeepFocus", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Sound_SetKeepFocus(IntPtr sound, byte keepFocus);

        /// <summary>
        /// Whether the sound has a device, a buffer and a buffer size other than 0. Result: 32-bit boolean.
        /// Null handle: 0.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_IsBufferReady", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern uint Jorvel_Sound_IsBufferReady(IntPtr sound);

        /// <summary>
        /// Creates the buffer when there is none, from the format, size and focus then in force (on an opened
        /// device, with a size other than 0), then copies size bytes of data to offset; a span past the
        /// buffer's end goes on at its start. Reads at most size bytes. Nothing is reported:
        /// Jorvel_Sound_IsBufferReady tells whether a buffer exists. Result: none. Null handle: nothing. Null
        /// data with size &gt; 0: nothing, no buffer created.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_SetData", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Sound_SetData(IntPtr sound, uint offset, [In] byte[] data, uint size);

        /// <summary>
        /// Stops and releases the buffer; the next Jorvel_Sound_SetData creates one from the configuration then
        /// in force. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_ResetBuffer", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Sound_ResetBuffer(IntPtr sound);

        /// <summary>
        /// Plays the buffer from its play position, looping when the low byte of loop is not 0. Result: none.
        /// Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_Play", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Sound_Play(IntPtr sound, byte loop);

        /// <summary>
        /// Stops the buffer; the play position stays where it was. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_Stop", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Sound_Stop(IntPtr sound);

        /// <summary>
        /// Sets the volume in hundredths of a decibel, -10000 (silent) to 0 (full). Result: HRESULT, unchanged.
        /// Null handle: JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_SetVolume", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_Sound_SetVolume(IntPtr sound, int volume);

        /// <summary>
        /// Sets the pan, -10000 (left only) to 10000 (right only), 0 centred. Result: HRESULT, unchanged. Null
        /// handle: JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_SetPan", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_Sound_SetPan(IntPtr sound, int pan);

        /// <summary>
        /// Sets the playback rate in samples per second; 0 restores the format's. Result: HRESULT, unchanged.
        /// Null handle: JORVEL_E_FAIL.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_SetFrequency", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_Sound_SetFrequency(IntPtr sound, uint frequency);

        /// <summary>
        /// Moves the play position to a byte offset in the buffer. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_SetBufferPosition", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Sound_SetBufferPosition(IntPtr sound, uint position);

        /// <summary>
        /// The play position, in bytes from the buffer's start. Result: value, 0 when the platform refuses.
        /// Null handle: 0.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_GetBufferPosition", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern uint Jorvel_Sound_GetBufferPosition(IntPtr sound);

        /// <summary>
        /// The platform's status flags (DSBSTATUS_PLAYING 0x1, DSBSTATUS_LOOPING 0x4, DSBSTATUS_BUFFERLOST 0x2,
        /// ...). Result: value, 0 when the platform refuses. Null handle: 0.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Sound_GetStatus", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern uint Jorvel_Sound_GetStatus(IntPtr sound);

        /// <summary>
        /// Creates a manager with an empty list; no platform call. Result: handle.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GamepadManager_New", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern IntPtr Jorvel_GamepadManager_New();

        /// <summary>
        /// Releases the DirectInput object and frees the list and the object. Gamepads opened through it stay
        /// usable. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GamepadManager_Delete", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GamepadManager_Delete(IntPtr manager);

        /// <summary>
        /// Finds DirectInput8Create in the host's dinput8.dll module, creates the ANSI DirectInput 8 object and
        /// lists the game controllers attached now, in the platform's order; the list is never refreshed.
        /// Result: HRESULT, unchanged (that of the listing). Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once
        /// initialised, and for a null directInput8 or instance or a module without DirectInput8Create; after
        /// those the call may be repeated.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GamepadManager_Initialize", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GamepadManager_Initialize(IntPtr manager, IntPtr directInput8, IntPtr instance);

        /// <summary>
        /// The number of controllers listed. Result: value (signed). Null handle: 0.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GamepadManager_GetDeviceCount", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_GamepadManager_GetDeviceCount(IntPtr manager);

        /// <summary>
        /// Copies the listed record at index into info; an index at or past the count gives 536 zero bytes.
        /// Result: none. Null handle: nothing, info untouched. Null info: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_GamepadManager_GetDeviceInfo", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_GamepadManager_GetDeviceInfo(IntPtr manager, uint index, out GamepadDeviceInfo info);

        /// <summary>
        /// Creates an unbound gamepad; no platform call. Result: handle.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Gamepad_New", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern IntPtr Jorvel_Gamepad_New();

        /// <summary>
        /// Unacquires and releases the controller and frees the object. Result: none. Null handle: nothing.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Gamepad_Delete", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern void Jorvel_Gamepad_Delete(IntPtr gamepad);

        /// <summary>
        /// Opens the controller instanceGuid through an initialised manager, which is used only during the
        /// call: sets the gamepad data format, the range -1000..1000 on every absolute axis, reads the
        /// capabilities and sets non-exclusive foreground cooperation on window. Result: HRESULT, unchanged.
        /// Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once a controller is held (also after a failure past
        /// its creation: delete such a gamepad), for a null manager or one without DirectInput, and for a null
        /// instanceGuid, with no platform call. A non-null instanceGuid and window go to the platform unread.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Gamepad_Initialize", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_Gamepad_Initialize(IntPtr gamepad, IntPtr window, IntPtr manager, [In] ref Guid instanceGuid);

        /// <summary>
        /// Acquires the controller, polls it when it needs polling and reads its state into state. Result:
        /// HRESULT, unchanged. Null handle: JORVEL_E_FAIL, state untouched. Without a controller, or when the
        /// platform fails: the failure (JORVEL_E_FAIL without one) and 24 zero bytes. Null state:
        /// JORVEL_E_FAIL, no platform call.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Gamepad_GetState", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern int Jorvel_Gamepad_GetState(IntPtr gamepad, out GamepadState state);

        /// <summary>
        /// The number of buttons the controller reports, which may exceed 16; 0 before its capabilities were
        /// read. Result: value. Null handle: 0.
        /// </summary>
        [DllImport(Library, EntryPoint = "Jorvel_Gamepad_GetButtonCount", CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        public static extern uint Jorvel_Gamepad_GetButtonCount(IntPtr gamepad);
    }

    /// <summary>
    /// A Direct3D 9 device on a host window. Owns its handle: Dispose (or the finalizer) calls
    /// Jorvel_GraphicsDevice_Delete.
    /// </summary>
    public sealed class GraphicsDevice : SafeHandle
    {
        /// <summary>
        /// Creates an empty graphics device; no platform call. Result: handle.
        /// </summary>
        public GraphicsDevice() : base(IntPtr.Zero, true)
        {
            SetHandle(Native.Jorvel_GraphicsDevice_New());
            if (IsInvalid)
            {
                throw new OutOfMemoryException();
            }
        }

        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }

        protected override bool ReleaseHandle()
        {
            Native.Jorvel_GraphicsDevice_Delete(handle);
            return true;
        }

        internal static IntPtr Raw(SafeHandle h) { return h == null ? IntPtr.Zero : h.DangerousGetHandle(); }

        /// <summary>
        /// Finds Direct3DCreate9 in the host's d3d9.dll module and creates a windowed device on
        /// settings-&gt;window (hardware, then mixed, then software vertex processing), sets the default sprite
        /// state and keeps the back buffer. Result: 8-bit boolean, 1 when a device was created. Null handle: 0.
        /// Null direct3D9, or a module without Direct3DCreate9: 0, the call may be repeated. Null settings: 0,
        /// nothing created. Succeeds once per object: 0 once it holds a Direct3D object, also after all three
        /// creation attempts failed (then only Delete is left).
        /// </summary>
        public bool Initialize(IntPtr direct3D9, DeviceSettings settings)
        {
            var returned = Native.Jorvel_GraphicsDevice_Initialize(handle, direct3D9, ref settings);
            GC.KeepAlive(this);
            return returned != 0;
        }

        /// <summary>
        /// Releases the back buffer, resets the device with new settings and, when that succeeds, sets the
        /// default state again and re-fetches the back buffer. Default-pool textures must be emptied first
        /// (Jorvel_Texture_Reset with a null device). The stencil layer number is kept. Result: HRESULT,
        /// unchanged. Null handle: JORVEL_E_FAIL. Null settings: JORVEL_E_FAIL, nothing changes.
        /// </summary>
        public int Reset(DeviceSettings settings)
        {
            var returned = Native.Jorvel_GraphicsDevice_Reset(handle, ref settings);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Tells whether the device can draw: D3DERR_DEVICELOST while it cannot, D3DERR_DEVICENOTRESET when it
        /// waits for Reset. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
        /// </summary>
        public int TestCooperativeLevel()
        {
            var returned = Native.Jorvel_GraphicsDevice_TestCooperativeLevel(handle);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Opens a scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
        /// </summary>
        public int BeginScene()
        {
            var returned = Native.Jorvel_GraphicsDevice_BeginScene(handle);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Closes the scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL.
        /// </summary>
        public int EndScene()
        {
            var returned = Native.Jorvel_GraphicsDevice_EndScene(handle);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Presents the whole back buffer in the whole window. Result: HRESULT, unchanged. Null handle:
        /// JORVEL_E_FAIL.
        /// </summary>
        public int Present()
        {
            var returned = Native.Jorvel_GraphicsDevice_Present(handle);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Clears the render target to color; also clears the stencil to 0 when a layer was opened since the
        /// last clear, which restarts the layer numbers. The depth buffer is never cleared. Result: HRESULT,
        /// unchanged. Null handle: JORVEL_E_FAIL.
        /// </summary>
        public int Clear(uint color)
        {
            var returned = Native.Jorvel_GraphicsDevice_Clear(handle, color);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Sets a platform render state (a D3DRS_ number and its value), unchecked. Result: none. Null handle:
        /// nothing.
        /// </summary>
        public void SetRenderState(uint state, uint value)
        {
            Native.Jorvel_GraphicsDevice_SetRenderState(handle, state, value);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Binds the texture to stage 0. Result: none. Null handle: nothing. Null texture, or one never reset
        /// or emptied: stage 0 is unbound.
        /// </summary>
        public void SetTexture(Texture texture)
        {
            Native.Jorvel_GraphicsDevice_SetTexture(handle, Raw(texture));
            GC.KeepAlive(this);
            GC.KeepAlive(texture);
        }

        /// <summary>
        /// Sets the world, view or projection matrix (JORVEL_TRANSFORM_*); any other code does nothing. Result:
        /// none. Null handle: nothing. Null matrix: nothing, no platform call.
        /// </summary>
        public void SetTransform(int transform, Matrix matrix)
        {
            Native.Jorvel_GraphicsDevice_SetTransform(handle, transform, ref matrix);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Sets the viewport. Result: none. Null handle: nothing. Null viewport: nothing, no platform call.
        /// </summary>
        public void SetViewport(Viewport viewport)
        {
            Native.Jorvel_GraphicsDevice_SetViewport(handle, ref viewport);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Makes the texture's surface render target 0; the texture must have been reset with
        /// D3DUSAGE_RENDERTARGET in the default pool. Result: HRESULT, success mapped to 0. Null handle:
        /// JORVEL_E_FAIL. Null texture, or one never reset or emptied: the back buffer.
        /// </summary>
        public int SetRenderTarget(Texture texture)
        {
            var returned = Native.Jorvel_GraphicsDevice_SetRenderTarget(handle, Raw(texture));
            GC.KeepAlive(this);
            GC.KeepAlive(texture);
            return returned;
        }

        /// <summary>
        /// Copies sourceRect of the source's surface (system memory) to destinationPoint of the destination's
        /// surface (default pool). Result: none. Null handle: nothing. Null source or destination, or either
        /// never reset or emptied: nothing, no platform call. Null sourceRect: the whole source. Null
        /// destinationPoint: the destination's origin.
        /// </summary>
        public unsafe void UpdateSurface(Texture source, Rect? sourceRect, Texture destination, Point? destinationPoint)
        {
            Rect sourceRectValue = sourceRect.GetValueOrDefault();
            Point destinationPointValue = destinationPoint.GetValueOrDefault();
            Native.Jorvel_GraphicsDevice_UpdateSurface(handle, Raw(source), sourceRect.HasValue ? (IntPtr)(&sourceRectValue) : IntPtr.Zero, Raw(destination), destinationPoint.HasValue ? (IntPtr)(&destinationPointValue) : IntPtr.Zero);
            GC.KeepAlive(this);
            GC.KeepAlive(source);
            GC.KeepAlive(destination);
        }

        /// <summary>
        /// Copies the source texture (system memory) to the destination (default pool). Result: none. Null
        /// handle: nothing. Null source or destination, or either never reset or emptied: nothing, no platform
        /// call.
        /// </summary>
        public void UpdateTexture(Texture source, Texture destination)
        {
            Native.Jorvel_GraphicsDevice_UpdateTexture(handle, Raw(source), Raw(destination));
            GC.KeepAlive(this);
            GC.KeepAlive(source);
            GC.KeepAlive(destination);
        }

        /// <summary>
        /// The platform's estimate of the texture memory left, in bytes. Result: value. Null handle: 0.
        /// </summary>
        public uint GetAvailableTextureMemorySize()
        {
            var returned = Native.Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(handle);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Asks the device for its capabilities and fills caps; every call asks anew. Result: 8-bit boolean, 1
        /// when caps was filled. Null handle: 0, caps untouched. Without a device, or when the platform
        /// refuses: 0, caps all zero. Null caps: 0, nothing written.
        /// </summary>
        public bool GetTextureCaps(out TextureCaps caps)
        {
            var returned = Native.Jorvel_GraphicsDevice_GetTextureCaps(handle, out caps);
            GC.KeepAlive(this);
            return returned != 0;
        }

        /// <summary>
        /// Draws sprites firstSprite .. firstSprite + spriteCount - 1 in one platform call, straight from the
        /// host's arrays, which both start at sprite 0; nothing is copied or kept. firstSprite + spriteCount
        /// must not exceed JORVEL_MAX_SPRITES, and the arrays hold at least 4 (first + count) vertices and 6
        /// (first + count) indices: the library cannot check either. Result: none. Null handle: nothing. Null
        /// vertices or indices: nothing, no platform call.
        /// </summary>
        public void DrawSpritePrimitives(SpriteVertex[] vertices, ushort[] indices, uint firstSprite, uint spriteCount)
        {
            Native.Jorvel_GraphicsDevice_DrawSpritePrimitives(handle, vertices, indices, firstSprite, spriteCount);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Sets the stencil states of a JorvelStencilMode (low byte of mode); any other mode does nothing. The
        /// device needs settings-&gt;useStencil. Result: HRESULT, 0 on success: 0 for every mode, or the
        /// platform's code when the stencil clear of a 256th NewLayer fails. Null handle: JORVEL_E_FAIL.
        /// </summary>
        public int SetupStencil(StencilMode mode)
        {
            var returned = Native.Jorvel_GraphicsDevice_SetupStencil(handle, (byte)mode);
            GC.KeepAlive(this);
            return returned;
        }
    }

    /// <summary>
    /// One A8R8G8B8 texture level and its surface. Owns its handle: Dispose (or the finalizer) calls
    /// Jorvel_Texture_Delete.
    /// </summary>
    public sealed class Texture : SafeHandle
    {
        /// <summary>
        /// Creates an empty texture; no platform call. Result: handle.
        /// </summary>
        public Texture() : base(IntPtr.Zero, true)
        {
            SetHandle(Native.Jorvel_Texture_New());
            if (IsInvalid)
            {
                throw new OutOfMemoryException();
            }
        }

        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }

        protected override bool ReleaseHandle()
        {
            Native.Jorvel_Texture_Delete(handle);
            return true;
        }

        internal static IntPtr Raw(SafeHandle h) { return h == null ? IntPtr.Zero : h.DangerousGetHandle(); }

        /// <summary>
        /// Empties the texture, then creates one A8R8G8B8 level of size on the device with usage
        /// (D3DUSAGE_DYNAMIC is dropped where the device lacks dynamic textures) and pool (D3DPOOL_*), and
        /// keeps its level-0 surface. Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, nothing
        /// released. Null device, or one without a platform device: the texture is emptied, then JORVEL_E_FAIL;
        /// this is how a host lets go of default-pool textures before Jorvel_GraphicsDevice_Reset. Null size:
        /// emptied, then JORVEL_E_FAIL, as with a null device.
        /// </summary>
        public int Reset(GraphicsDevice device, TextureSize size, uint usage, uint pool)
        {
            var returned = Native.Jorvel_Texture_Reset(handle, Raw(device), ref size, usage, pool);
            GC.KeepAlive(this);
            GC.KeepAlive(device);
            return returned;
        }

        /// <summary>
        /// Locks rect of the level-0 surface for reading and writing and reports where its texels are; pair it
        /// with Jorvel_Texture_Unlock before drawing with, resetting or deleting the texture. Result: HRESULT,
        /// 0 on success. Null handle: JORVEL_E_FAIL, result untouched. Otherwise result is zeroed first; an
        /// empty texture, or a rectangle with right &lt;= left or bottom &lt;= top: JORVEL_E_FAIL, nothing
        /// locked. Null rect: the whole surface. Null result: JORVEL_E_FAIL, nothing locked.
        /// </summary>
        public unsafe int Lock(Rect? rect, out TextureLockResult result)
        {
            Rect rectValue = rect.GetValueOrDefault();
            var returned = Native.Jorvel_Texture_Lock(handle, rect.HasValue ? (IntPtr)(&rectValue) : IntPtr.Zero, out result);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Unlocks the level-0 surface. Result: HRESULT, success mapped to 0. Null handle: JORVEL_E_FAIL.
        /// </summary>
        public int Unlock()
        {
            var returned = Native.Jorvel_Texture_Unlock(handle);
            GC.KeepAlive(this);
            return returned;
        }
    }

    /// <summary>
    /// A DirectSound 8 playback device. Owns its handle: Dispose (or the finalizer) calls
    /// Jorvel_AudioDevice_Delete.
    /// </summary>
    public sealed class AudioDevice : SafeHandle
    {
        /// <summary>
        /// Creates an unopened audio device; no platform call. Result: handle.
        /// </summary>
        public AudioDevice() : base(IntPtr.Zero, true)
        {
            SetHandle(Native.Jorvel_AudioDevice_New());
            if (IsInvalid)
            {
                throw new OutOfMemoryException();
            }
        }

        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }

        protected override bool ReleaseHandle()
        {
            Native.Jorvel_AudioDevice_Delete(handle);
            return true;
        }

        internal static IntPtr Raw(SafeHandle h) { return h == null ? IntPtr.Zero : h.DangerousGetHandle(); }

        /// <summary>
        /// Finds DirectSoundCreate8 in the host's dsound.dll module, opens the default playback device and sets
        /// priority cooperation on window (unchecked). Result: HRESULT, success mapped to 0. Null handle:
        /// JORVEL_E_FAIL. JORVEL_E_FAIL too once the device is open, and for a null directSound8 or a module
        /// without DirectSoundCreate8; after those the call may be repeated.
        /// </summary>
        public int Initialize(IntPtr directSound8, IntPtr window)
        {
            var returned = Native.Jorvel_AudioDevice_Initialize(handle, directSound8, window);
            GC.KeepAlive(this);
            return returned;
        }
    }

    /// <summary>
    /// A DirectSound buffer with its format, size and focus settings. Owns its handle: Dispose (or the
    /// finalizer) calls Jorvel_Sound_Delete.
    /// </summary>
    public sealed class Sound : SafeHandle
    {
        private readonly SafeHandle keptDevice;
        /// <summary>
        /// Creates a sound without a buffer on device, with the format 2 channels, 44100 samples per second, 16
        /// bits, buffer size 0; no platform call. The device must outlive the sound. Result: handle. Null
        /// device: allowed; such a sound never gets a buffer.
        /// </summary>
        public Sound(AudioDevice device) : base(IntPtr.Zero, true)
        {
            if (device != null)
            {
                bool added = false;
                device.DangerousAddRef(ref added);
                keptDevice = device;
            }
            SetHandle(Native.Jorvel_Sound_New(Raw(device)));
            if (IsInvalid)
            {
                if (keptDevice != null) keptDevice.DangerousRelease();
                throw new OutOfMemoryException();
            }
        }

        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }

        protected override bool ReleaseHandle()
        {
            Native.Jorvel_Sound_Delete(handle);
            if (keptDevice != null) keptDevice.DangerousRelease();
            return true;
        }

        internal static IntPtr Raw(SafeHandle h) { return h == null ? IntPtr.Zero : h.DangerousGetHandle(); }

        /// <summary>
        /// Stores the format of the next buffer; an existing buffer keeps its own. Result: none. Null handle:
        /// nothing. Null format: nothing.
        /// </summary>
        public void SetFormat(SoundFormat format)
        {
            Native.Jorvel_Sound_SetFormat(handle, ref format);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Stores the size in bytes of the next buffer; 0 means no buffer. Result: none. Null handle: nothing.
        /// </summary>
        public void SetBufferSize(uint size)
        {
            Native.Jorvel_Sound_SetBufferSize(handle, size);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Stores whether the next buffer keeps playing while another application has the focus
        /// (DSBCAPS_GLOBALFOCUS); low byte only, not 0 for yes. Result: none. Null handle: nothing.
        /// </summary>
        public void SetKeepFocus(byte keepFocus)
        {
            Native.Jorvel_Sound_SetKeepFocus(handle, keepFocus);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Whether the sound has a device, a buffer and a buffer size other than 0. Result: 32-bit boolean.
        /// Null handle: 0.
        /// </summary>
        public bool IsBufferReady()
        {
            var returned = Native.Jorvel_Sound_IsBufferReady(handle);
            GC.KeepAlive(this);
            return returned != 0;
        }

        /// <summary>
        /// Creates the buffer when there is none, from the format, size and focus then in force (on an opened
        /// device, with a size other than 0), then copies size bytes of data to offset; a span past the
        /// buffer's end goes on at its start. Reads at most size bytes. Nothing is reported:
        /// Jorvel_Sound_IsBufferReady tells whether a buffer exists. Result: none. Null handle: nothing. Null
        /// data with size &gt; 0: nothing, no buffer created.
        /// </summary>
        public void SetData(uint offset, byte[] data, uint size)
        {
            Native.Jorvel_Sound_SetData(handle, offset, data, size);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Stops and releases the buffer; the next Jorvel_Sound_SetData creates one from the configuration then
        /// in force. Result: none. Null handle: nothing.
        /// </summary>
        public void ResetBuffer()
        {
            Native.Jorvel_Sound_ResetBuffer(handle);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Plays the buffer from its play position, looping when the low byte of loop is not 0. Result: none.
        /// Null handle: nothing.
        /// </summary>
        public void Play(byte loop)
        {
            Native.Jorvel_Sound_Play(handle, loop);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Stops the buffer; the play position stays where it was. Result: none. Null handle: nothing.
        /// </summary>
        public void Stop()
        {
            Native.Jorvel_Sound_Stop(handle);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// Sets the volume in hundredths of a decibel, -10000 (silent) to 0 (full). Result: HRESULT, unchanged.
        /// Null handle: JORVEL_E_FAIL.
        /// </summary>
        public int SetVolume(int volume)
        {
            var returned = Native.Jorvel_Sound_SetVolume(handle, volume);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Sets the pan, -10000 (left only) to 10000 (right only), 0 centred. Result: HRESULT, unchanged. Null
        /// handle: JORVEL_E_FAIL.
        /// </summary>
        public int SetPan(int pan)
        {
            var returned = Native.Jorvel_Sound_SetPan(handle, pan);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Sets the playback rate in samples per second; 0 restores the format's. Result: HRESULT, unchanged.
        /// Null handle: JORVEL_E_FAIL.
        /// </summary>
        public int SetFrequency(uint frequency)
        {
            var returned = Native.Jorvel_Sound_SetFrequency(handle, frequency);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Moves the play position to a byte offset in the buffer. Result: none. Null handle: nothing.
        /// </summary>
        public void SetBufferPosition(uint position)
        {
            Native.Jorvel_Sound_SetBufferPosition(handle, position);
            GC.KeepAlive(this);
        }

        /// <summary>
        /// The play position, in bytes from the buffer's start. Result: value, 0 when the platform refuses.
        /// Null handle: 0.
        /// </summary>
        public uint GetBufferPosition()
        {
            var returned = Native.Jorvel_Sound_GetBufferPosition(handle);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// The platform's status flags (DSBSTATUS_PLAYING 0x1, DSBSTATUS_LOOPING 0x4, DSBSTATUS_BUFFERLOST 0x2,
        /// ...). Result: value, 0 when the platform refuses. Null handle: 0.
        /// </summary>
        public uint GetStatus()
        {
            var returned = Native.Jorvel_Sound_GetStatus(handle);
            GC.KeepAlive(this);
            return returned;
        }
    }

    /// <summary>
    /// A DirectInput 8 object and the list of controllers attached when it was initialised. Owns its handle:
    /// Dispose (or the finalizer) calls Jorvel_GamepadManager_Delete.
    /// </summary>
    public sealed class GamepadManager : SafeHandle
    {
        /// <summary>
        /// Creates a manager with an empty list; no platform call. Result: handle.
        /// </summary>
        public GamepadManager() : base(IntPtr.Zero, true)
        {
            SetHandle(Native.Jorvel_GamepadManager_New());
            if (IsInvalid)
            {
                throw new OutOfMemoryException();
            }
        }

        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }

        protected override bool ReleaseHandle()
        {
            Native.Jorvel_GamepadManager_Delete(handle);
            return true;
        }

        internal static IntPtr Raw(SafeHandle h) { return h == null ? IntPtr.Zero : h.DangerousGetHandle(); }

        /// <summary>
        /// Finds DirectInput8Create in the host's dinput8.dll module, creates the ANSI DirectInput 8 object and
        /// lists the game controllers attached now, in the platform's order; the list is never refreshed.
        /// Result: HRESULT, unchanged (that of the listing). Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once
        /// initialised, and for a null directInput8 or instance or a module without DirectInput8Create; after
        /// those the call may be repeated.
        /// </summary>
        public int Initialize(IntPtr directInput8, IntPtr instance)
        {
            var returned = Native.Jorvel_GamepadManager_Initialize(handle, directInput8, instance);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// The number of controllers listed. Result: value (signed). Null handle: 0.
        /// </summary>
        public int GetDeviceCount()
        {
            var returned = Native.Jorvel_GamepadManager_GetDeviceCount(handle);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// Copies the listed record at index into info; an index at or past the count gives 536 zero bytes.
        /// Result: none. Null handle: nothing, info untouched. Null info: nothing.
        /// </summary>
        public void GetDeviceInfo(uint index, out GamepadDeviceInfo info)
        {
            Native.Jorvel_GamepadManager_GetDeviceInfo(handle, index, out info);
            GC.KeepAlive(this);
        }
    }

    /// <summary>
    /// One DirectInput 8 game controller. Owns its handle: Dispose (or the finalizer) calls
    /// Jorvel_Gamepad_Delete.
    /// </summary>
    public sealed class Gamepad : SafeHandle
    {
        /// <summary>
        /// Creates an unbound gamepad; no platform call. Result: handle.
        /// </summary>
        public Gamepad() : base(IntPtr.Zero, true)
        {
            SetHandle(Native.Jorvel_Gamepad_New());
            if (IsInvalid)
            {
                throw new OutOfMemoryException();
            }
        }

        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }

        protected override bool ReleaseHandle()
        {
            Native.Jorvel_Gamepad_Delete(handle);
            return true;
        }

        internal static IntPtr Raw(SafeHandle h) { return h == null ? IntPtr.Zero : h.DangerousGetHandle(); }

        /// <summary>
        /// Opens the controller instanceGuid through an initialised manager, which is used only during the
        /// call: sets the gamepad data format, the range -1000..1000 on every absolute axis, reads the
        /// capabilities and sets non-exclusive foreground cooperation on window. Result: HRESULT, unchanged.
        /// Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once a controller is held (also after a failure past
        /// its creation: delete such a gamepad), for a null manager or one without DirectInput, and for a null
        /// instanceGuid, with no platform call. A non-null instanceGuid and window go to the platform unread.
        /// </summary>
        public int Initialize(IntPtr window, GamepadManager manager, Guid instanceGuid)
        {
            var returned = Native.Jorvel_Gamepad_Initialize(handle, window, Raw(manager), ref instanceGuid);
            GC.KeepAlive(this);
            GC.KeepAlive(manager);
            return returned;
        }

        /// <summary>
        /// Acquires the controller, polls it when it needs polling and reads its state into state. Result:
        /// HRESULT, unchanged. Null handle: JORVEL_E_FAIL, state untouched. Without a controller, or when the
        /// platform fails: the failure (JORVEL_E_FAIL without one) and 24 zero bytes. Null state:
        /// JORVEL_E_FAIL, no platform call.
        /// </summary>
        public int GetState(out GamepadState state)
        {
            var returned = Native.Jorvel_Gamepad_GetState(handle, out state);
            GC.KeepAlive(this);
            return returned;
        }

        /// <summary>
        /// The number of buttons the controller reports, which may exceed 16; 0 before its capabilities were
        /// read. Result: value. Null handle: 0.
        /// </summary>
        public uint GetButtonCount()
        {
            var returned = Native.Jorvel_Gamepad_GetButtonCount(handle);
            GC.KeepAlive(this);
            return returned;
        }
    }
}
