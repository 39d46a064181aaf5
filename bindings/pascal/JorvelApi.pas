{ Written by tools/bindgen.py from api/JorvelApi.json; do not edit.
  Records are packed; a C pointer parameter is constref (const [Ref] in Delphi) for a
  record read, var for a record written, and a pointer type where null means something or
  an array is passed. Every routine is cdecl, which the 32-bit DLL needs. }
unit JorvelApi;

{$IFDEF FPC}
{$MODE OBJFPC}
{$ENDIF}

interface

const
  JorvelApiLibrary = 'JorvelApi.dll';

  { Success. }
  JORVEL_S_OK = 0;
  { The library's own refusal, and the platform's E_FAIL. }
  JORVEL_E_FAIL = -2147467259;
  { Transform code of Jorvel_GraphicsDevice_SetTransform: the world matrix. }
  JORVEL_TRANSFORM_WORLD = 0;
  { Transform code of Jorvel_GraphicsDevice_SetTransform: the view matrix. }
  JORVEL_TRANSFORM_VIEW = 1;
  { Transform code of Jorvel_GraphicsDevice_SetTransform: the projection matrix. }
  JORVEL_TRANSFORM_PROJECTION = 2;
  { The most sprites one run can address with 16-bit indices. }
  JORVEL_MAX_SPRITES = 16384;
  { Modes of Jorvel_GraphicsDevice_SetupStencil. Layers are numbered 1..255 from the last stencil
  clear; opening the 256th clears the stencil and starts again at 1. }
  JorvelStencilMode_NewLayer = 0; { open the next layer: drawing writes its number }
  JorvelStencilMode_InsideLayer = 1; { draw only where the stencil holds the current layer }
  JorvelStencilMode_Off = 2; { stencil test off; the numbering goes on }

type
  { The platform's signed 32-bit HRESULT; negative means failure. }
  JorvelHResult = LongInt;
  { 0xAARRGGBB; bytes in memory: B, G, R, A (D3DCOLOR). }
  JorvelColor = LongWord;
  { A module handle the host got from LoadLibrary. }
  JorvelModule = Pointer;
  { A window handle of the host's. }
  JorvelWindow = Pointer;
  { The host application's instance handle. }
  JorvelInstance = Pointer;
  JorvelStencilMode = Byte;
  { A Direct3D 9 device on a host window. }
  JorvelGraphicsDevice = type Pointer;
  { One A8R8G8B8 texture level and its surface. }
  JorvelTexture = type Pointer;
  { A DirectSound 8 playback device. }
  JorvelAudioDevice = type Pointer;
  { A DirectSound buffer with its format, size and focus settings. }
  JorvelSound = type Pointer;
  { A DirectInput 8 object and the list of controllers attached when it was initialised. }
  JorvelGamepadManager = type Pointer;
  { One DirectInput 8 game controller. }
  JorvelGamepad = type Pointer;
  PWord = ^Word;

  { 16 bytes: the platform's GUID. }
  PJorvelGuid = ^JorvelGuid;
  JorvelGuid = packed record
    data1: LongWord;
    data2: Word;
    data3: Word;
    data4: array[0..7] of Byte;
  end;

  { 16 bytes: the platform's RECT; right and bottom are exclusive. }
  PJorvelRect = ^JorvelRect;
  JorvelRect = packed record
    left: LongInt;
    top: LongInt;
    right: LongInt;
    bottom: LongInt;
  end;

  { 8 bytes: the platform's POINT. }
  PJorvelPoint = ^JorvelPoint;
  JorvelPoint = packed record
    x: LongInt;
    y: LongInt;
  end;

  { 64 bytes: the platform's D3DMATRIX, row-major; m[3][0..2] is the translation of a row-vector
  transform. }
  PJorvelMatrix = ^JorvelMatrix;
  JorvelMatrix = packed record
    m: array[0..3, 0..3] of Single;
  end;

  { 24 bytes: the platform's D3DVIEWPORT9, in pixels and depth 0..1. }
  PJorvelViewport = ^JorvelViewport;
  JorvelViewport = packed record
    x: LongWord;
    y: LongWord;
    width: LongWord;
    height: LongWord;
    minZ: Single;
    maxZ: Single;
  end;

  { 13 bytes (17 in the 64-bit DLL), read by Jorvel_GraphicsDevice_Initialize and _Reset and never
  kept. A host that declares it with 4-byte alignment has 3 padding bytes after useStencil; the
  library never reads them. }
  PJorvelDeviceSettings = ^JorvelDeviceSettings;
  JorvelDeviceSettings = packed record
    window: JorvelWindow; { the focus window and the device window }
    backBufferWidth: LongWord; { pixels, passed on unchanged (0: the window's) }
    backBufferHeight: LongWord; { pixels, passed on unchanged (0: the window's) }
    useStencil: Byte; { not 0: an automatic D24S8 depth-stencil buffer }
  end;

  { 10 bytes, written by Jorvel_GraphicsDevice_GetTextureCaps; the 32-bit fields are unaligned. }
  PJorvelTextureCaps = ^JorvelTextureCaps;
  JorvelTextureCaps = packed record
    nonPowerOfTwo: Byte; { 1: sizes need not be powers of two }
    nonSquare: Byte; { 1: width and height may differ }
    maxWidth: LongWord; { texels }
    maxHeight: LongWord; { texels }
  end;

  { 24 bytes: the vertex format XYZ | DIFFUSE | TEX1 (0x142). Four per sprite; sprite k owns
  vertices 4k..4k+3 and the six 16-bit indices 6k..6k+5, whose values are absolute vertex numbers:
  one index array laid out for the most sprites serves every run. }
  PJorvelSpriteVertex = ^JorvelSpriteVertex;
  JorvelSpriteVertex = packed record
    x: Single; { position, through the world, view and projection transforms }
    y: Single;
    z: Single;
    diffuse: JorvelColor; { multiplies the stage-0 texel, colour and alpha }
    u: Single; { stage-0 texture coordinates }
    v: Single;
  end;

  { 8 bytes, read by Jorvel_Texture_Reset. }
  PJorvelTextureSize = ^JorvelTextureSize;
  JorvelTextureSize = packed record
    width: LongWord; { texels }
    height: LongWord; { texels }
  end;

  { 8 bytes (12 in the 64-bit DLL), written by Jorvel_Texture_Lock: pointer first, then pitch (the
  reverse of D3DLOCKED_RECT). Texels are 32-bit 0xAARRGGBB; row r of the locked rectangle starts at
  bits + r * pitch, and pitch may exceed the rectangle's width * 4. }
  PJorvelTextureLockResult = ^JorvelTextureLockResult;
  JorvelTextureLockResult = packed record
    bits: Pointer; { the locked rectangle's top-left texel }
    pitch: LongInt; { bytes from one row to the next }
  end;

  { 8 bytes, read by Jorvel_Sound_SetFormat; samplesPerSecond is unaligned at offset 2. PCM; the
  platform judges the values when it creates the buffer. }
  PJorvelSoundFormat = ^JorvelSoundFormat;
  JorvelSoundFormat = packed record
    channels: Word; { interleaved channels; 2 after New }
    samplesPerSecond: LongWord; { 44100 after New }
    bitsPerSample: Word; { one sample of one channel; 16 after New }
  end;

  { 536 bytes, written by Jorvel_GamepadManager_GetDeviceInfo. The address of the record is the
  address of its instance GUID, the form Jorvel_Gamepad_Initialize takes. }
  PJorvelGamepadDeviceInfo = ^JorvelGamepadDeviceInfo;
  JorvelGamepadDeviceInfo = packed record
    instanceGuid: JorvelGuid;
    instanceName: array[0..259] of AnsiChar; { NUL-terminated, system code page; all 260 bytes as listed }
    reserved: array[0..259] of Byte; { zero }
  end;

  { 24 bytes, written by Jorvel_Gamepad_GetState: the platform writes it directly, in the data
  format the gamepad sets. }
  PJorvelGamepadState = ^JorvelGamepadState;
  JorvelGamepadState = packed record
    x: LongInt; { X axis, -1000 .. 1000 }
    y: LongInt; { Y axis, -1000 .. 1000 }
    buttons: array[0..15] of Byte; { high bit set while the button is pressed }
  end;

{ Creates an empty graphics device; no platform call. Result: handle. }
function Jorvel_GraphicsDevice_New: JorvelGraphicsDevice; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_New';

{ Unbinds the stage-0 texture, releases the back buffer, the device and the Direct3D object, and
frees the object. Result: none. Null handle: nothing. }
procedure Jorvel_GraphicsDevice_Delete(device: JorvelGraphicsDevice); cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_Delete';

{ Finds Direct3DCreate9 in the host's d3d9.dll module and creates a windowed device on
settings->window (hardware, then mixed, then software vertex processing), sets the default sprite
state and keeps the back buffer. Result: 8-bit boolean, 1 when a device was created. Null handle: 0.
Null direct3D9, or a module without Direct3DCreate9: 0, the call may be repeated. Null settings: 0,
nothing created. Succeeds once per object: 0 once it holds a Direct3D object, also after all three
creation attempts failed (then only Delete is left). }
function Jorvel_GraphicsDevice_Initialize(device: JorvelGraphicsDevice; direct3D9: JorvelModule; {$IFDEF FPC}constref{$ELSE}const [Ref]{$ENDIF} settings: JorvelDeviceSettings): Byte; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_Initialize';

{ Releases the back buffer, resets the device with new settings and, when that succeeds, sets the
default state again and re-fetches the back buffer. Default-pool textures must be emptied first
(Jorvel_Texture_Reset with a null device). The stencil layer number is kept. Result: HRESULT,
unchanged. Null handle: JORVEL_E_FAIL. Null settings: JORVEL_E_FAIL, nothing changes. }
function Jorvel_GraphicsDevice_Reset(device: JorvelGraphicsDevice; {$IFDEF FPC}constref{$ELSE}const [Ref]{$ENDIF} settings: JorvelDeviceSettings): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_Reset';

{ Tells whether the device can draw: D3DERR_DEVICELOST while it cannot, D3DERR_DEVICENOTRESET when
it waits for Reset. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. }
function Jorvel_GraphicsDevice_TestCooperativeLevel(device: JorvelGraphicsDevice): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_TestCooperativeLevel';

{ Opens a scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. }
function Jorvel_GraphicsDevice_BeginScene(device: JorvelGraphicsDevice): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_BeginScene';

{ Closes the scene. Result: HRESULT, unchanged. Null handle: JORVEL_E_FAIL. }
function Jorvel_GraphicsDevice_EndScene(device: JorvelGraphicsDevice): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_EndScene';

{ Presents the whole back buffer in the whole window. Result: HRESULT, unchanged. Null handle:
JORVEL_E_FAIL. }
function Jorvel_GraphicsDevice_Present(device: JorvelGraphicsDevice): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_Present';

{ Clears the render target to color; also clears the stencil to 0 when a layer was opened since the
last clear, which restarts the layer numbers. The depth buffer is never cleared. Result: HRESULT,
unchanged. Null handle: JORVEL_E_FAIL. }
function Jorvel_GraphicsDevice_Clear(device: JorvelGraphicsDevice; color: JorvelColor): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_Clear';

{ Sets a platform render state (a D3DRS_ number and its value), unchecked. Result: none. Null
handle: nothing. }
procedure Jorvel_GraphicsDevice_SetRenderState(device: JorvelGraphicsDevice; state: LongWord; value: LongWord); cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_SetRenderState';

{ Binds the texture to stage 0. Result: none. Null handle: nothing. Null texture, or one never reset
or emptied: stage 0 is unbound. }
procedure Jorvel_GraphicsDevice_SetTexture(device: JorvelGraphicsDevice; texture: JorvelTexture); cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_SetTexture';

{ Sets the world, view or projection matrix (JORVEL_TRANSFORM_*); any other code does nothing.
Result: none. Null handle: nothing. Null matrix: nothing, no platform call. }
procedure Jorvel_GraphicsDevice_SetTransform(device: JorvelGraphicsDevice; transform: LongInt; {$IFDEF FPC}constref{$ELSE}const [Ref]{$ENDIF} matrix: JorvelMatrix); cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_SetTransform';

{ Sets the viewport. Result: none. Null handle: nothing. Null viewport: nothing, no platform call. }
procedure Jorvel_GraphicsDevice_SetViewport(device: JorvelGraphicsDevice; {$IFDEF FPC}constref{$ELSE}const [Ref]{$ENDIF} viewport: JorvelViewport); cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_SetViewport';

{ Makes the texture's surface render target 0; the texture must have been reset with
D3DUSAGE_RENDERTARGET in the default pool. Result: HRESULT, success mapped to 0. Null handle:
JORVEL_E_FAIL. Null texture, or one never reset or emptied: the back buffer. }
function Jorvel_GraphicsDevice_SetRenderTarget(device: JorvelGraphicsDevice; texture: JorvelTexture): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_SetRenderTarget';

{ Copies sourceRect of the source's surface (system memory) to destinationPoint of the destination's
surface (default pool). Result: none. Null handle: nothing. Null source or destination, or either
never reset or emptied: nothing, no platform call. Null sourceRect: the whole source. Null
destinationPoint: the destination's origin. }
procedure Jorvel_GraphicsDevice_UpdateSurface(device: JorvelGraphicsDevice; source: JorvelTexture; sourceRect: PJorvelRect; destination: JorvelTexture; destinationPoint: PJorvelPoint); cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_UpdateSurface';

{ Copies the source texture (system memory) to the destination (default pool). Result: none. Null
handle: nothing. Null source or destination, or either never reset or emptied: nothing, no platform
call. }
procedure Jorvel_GraphicsDevice_UpdateTexture(device: JorvelGraphicsDevice; source: JorvelTexture; destination: JorvelTexture); cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_UpdateTexture';

{ The platform's estimate of the texture memory left, in bytes. Result: value. Null handle: 0. }
function Jorvel_GraphicsDevice_GetAvailableTextureMemorySize(device: JorvelGraphicsDevice): LongWord; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_GetAvailableTextureMemorySize';

{ Asks the device for its capabilities and fills caps; every call asks anew. Result: 8-bit boolean,
1 when caps was filled. Null handle: 0, caps untouched. Without a device, or when the platform
refuses: 0, caps all zero. Null caps: 0, nothing written. }
function Jorvel_GraphicsDevice_GetTextureCaps(device: JorvelGraphicsDevice; var caps: JorvelTextureCaps): Byte; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_GetTextureCaps';

{ Draws sprites firstSprite .. firstSprite + spriteCount - 1 in one platform call, straight from the
host's arrays, which both start at sprite 0; nothing is copied or kept. firstSprite + spriteCount
must not exceed JORVEL_MAX_SPRITES, and the arrays hold at least 4 (first + count) vertices and 6
(first + count) indices: the library cannot check either. Result: none. Null handle: nothing. Null
vertices or indices: nothing, no platform call. }
procedure Jorvel_GraphicsDevice_DrawSpritePrimitives(device: JorvelGraphicsDevice; vertices: PJorvelSpriteVertex; indices: PWord; firstSprite: LongWord; spriteCount: LongWord); cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_DrawSpritePrimitives';

{ Sets the stencil states of a JorvelStencilMode (low byte of mode); any other mode does nothing.
The device needs settings->useStencil. Result: HRESULT, 0 on success: 0 for every mode, or the
platform's code when the stencil clear of a 256th NewLayer fails. Null handle: JORVEL_E_FAIL. }
function Jorvel_GraphicsDevice_SetupStencil(device: JorvelGraphicsDevice; mode: Byte): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_GraphicsDevice_SetupStencil';

{ Creates an empty texture; no platform call. Result: handle. }
function Jorvel_Texture_New: JorvelTexture; cdecl; external JorvelApiLibrary name 'Jorvel_Texture_New';

{ Releases the surface and the texture and frees the object. A device that still has it bound keeps
its own reference until it binds another. Result: none. Null handle: nothing. }
procedure Jorvel_Texture_Delete(texture: JorvelTexture); cdecl; external JorvelApiLibrary name 'Jorvel_Texture_Delete';

{ Empties the texture, then creates one A8R8G8B8 level of size on the device with usage
(D3DUSAGE_DYNAMIC is dropped where the device lacks dynamic textures) and pool (D3DPOOL_*), and
keeps its level-0 surface. Result: HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, nothing
released. Null device, or one without a platform device: the texture is emptied, then JORVEL_E_FAIL;
this is how a host lets go of default-pool textures before Jorvel_GraphicsDevice_Reset. Null size:
emptied, then JORVEL_E_FAIL, as with a null device. }
function Jorvel_Texture_Reset(texture: JorvelTexture; device: JorvelGraphicsDevice; {$IFDEF FPC}constref{$ELSE}const [Ref]{$ENDIF} size: JorvelTextureSize; usage: LongWord; pool: LongWord): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_Texture_Reset';

{ Locks rect of the level-0 surface for reading and writing and reports where its texels are; pair
it with Jorvel_Texture_Unlock before drawing with, resetting or deleting the texture. Result:
HRESULT, 0 on success. Null handle: JORVEL_E_FAIL, result untouched. Otherwise result is zeroed
first; an empty texture, or a rectangle with right <= left or bottom <= top: JORVEL_E_FAIL, nothing
locked. Null rect: the whole surface. Null result: JORVEL_E_FAIL, nothing locked. }
function Jorvel_Texture_Lock(texture: JorvelTexture; rect: PJorvelRect; var result_: JorvelTextureLockResult): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_Texture_Lock';

{ Unlocks the level-0 surface. Result: HRESULT, success mapped to 0. Null handle: JORVEL_E_FAIL. }
function Jorvel_Texture_Unlock(texture: JorvelTexture): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_Texture_Unlock';

{ Creates an unopened audio device; no platform call. Result: handle. }
function Jorvel_AudioDevice_New: JorvelAudioDevice; cdecl; external JorvelApiLibrary name 'Jorvel_AudioDevice_New';

{ Releases the DirectSound object and frees the object; its sounds must be deleted first. Result:
none. Null handle: nothing. }
procedure Jorvel_AudioDevice_Delete(device: JorvelAudioDevice); cdecl; external JorvelApiLibrary name 'Jorvel_AudioDevice_Delete';

{ Finds DirectSoundCreate8 in the host's dsound.dll module, opens the default playback device and
sets priority cooperation on window (unchecked). Result: HRESULT, success mapped to 0. Null handle:
JORVEL_E_FAIL. JORVEL_E_FAIL too once the device is open, and for a null directSound8 or a module
without DirectSoundCreate8; after those the call may be repeated. }
function Jorvel_AudioDevice_Initialize(device: JorvelAudioDevice; directSound8: JorvelModule; window: JorvelWindow): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_AudioDevice_Initialize';

{ Creates a sound without a buffer on device, with the format 2 channels, 44100 samples per second,
16 bits, buffer size 0; no platform call. The device must outlive the sound. Result: handle. Null
device: allowed; such a sound never gets a buffer. }
function Jorvel_Sound_New(device: JorvelAudioDevice): JorvelSound; cdecl; external JorvelApiLibrary name 'Jorvel_Sound_New';

{ Stops and releases the buffer and frees the object. Result: none. Null handle: nothing. }
procedure Jorvel_Sound_Delete(sound: JorvelSound); cdecl; external JorvelApiLibrary name 'Jorvel_Sound_Delete';

{ Stores the format of the next buffer; an existing buffer keeps its own. Result: none. Null handle:
nothing. Null format: nothing. }
procedure Jorvel_Sound_SetFormat(sound: JorvelSound; {$IFDEF FPC}constref{$ELSE}const [Ref]{$ENDIF} format: JorvelSoundFormat); cdecl; external JorvelApiLibrary name 'Jorvel_Sound_SetFormat';

{ Stores the size in bytes of the next buffer; 0 means no buffer. Result: none. Null handle:
nothing. }
procedure Jorvel_Sound_SetBufferSize(sound: JorvelSound; size: LongWord); cdecl; external JorvelApiLibrary name 'Jorvel_Sound_SetBufferSize';

{ Stores whether the next buffer keeps playing while another application has the focus
(DSBCAPS_GLOBALFOCUS); low byte only, not 0 for yes. Result: none. Null handle: nothing. }
procedure Jorvel_Sound_SetKeepFocus(sound: JorvelSound; keepFocus: Byte); cdecl; external JorvelApiLibrary name 'Jorvel_Sound_SetKeepFocus';

{ Whether the sound has a device, a buffer and a buffer size other than 0. Result: 32-bit boolean.
Null handle: 0. }
function Jorvel_Sound_IsBufferReady(sound: JorvelSound): LongWord; cdecl; external JorvelApiLibrary name 'Jorvel_Sound_IsBufferReady';

{ Creates the buffer when there is none, from the format, size and focus then in force (on an opened
device, with a size other than 0), then copies size bytes of data to offset; a span past the
buffer's end goes on at its start. Reads at most size bytes. Nothing is reported:
Jorvel_Sound_IsBufferReady tells whether a buffer exists. Result: none. Null handle: nothing. Null
data with size > 0: nothing, no buffer created. }
procedure Jorvel_Sound_SetData(sound: JorvelSound; offset: LongWord; data: Pointer; size: LongWord); cdecl; external JorvelApiLibrary name 'Jorvel_Sound_SetData';

{ Stops and releases the buffer; the next Jorvel_Sound_SetData creates one from the configuration
then in force. Result: none. Null handle: nothing. }
procedure Jorvel_Sound_ResetBuffer(sound: JorvelSound); cdecl; external JorvelApiLibrary name 'Jorvel_Sound_ResetBuffer';

{ Plays the buffer from its play position, looping when the low byte of loop is not 0. Result: none.
Null handle: nothing. }
procedure Jorvel_Sound_Play(sound: JorvelSound; loop: Byte); cdecl; external JorvelApiLibrary name 'Jorvel_Sound_Play';

{ Stops the buffer; the play position stays where it was. Result: none. Null handle: nothing. }
procedure Jorvel_Sound_Stop(sound: JorvelSound); cdecl; external JorvelApiLibrary name 'Jorvel_Sound_Stop';

{ Sets the volume in hundredths of a decibel, -10000 (silent) to 0 (full). Result: HRESULT,
unchanged. Null handle: JORVEL_E_FAIL. }
function Jorvel_Sound_SetVolume(sound: JorvelSound; volume: LongInt): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_Sound_SetVolume';

{ Sets the pan, -10000 (left only) to 10000 (right only), 0 centred. Result: HRESULT, unchanged.
Null handle: JORVEL_E_FAIL. }
function Jorvel_Sound_SetPan(sound: JorvelSound; pan: LongInt): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_Sound_SetPan';

{ Sets the playback rate in samples per second; 0 restores the format's. Result: HRESULT, unchanged.
Null handle: JORVEL_E_FAIL. }
function Jorvel_Sound_SetFrequency(sound: JorvelSound; frequency: LongWord): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_Sound_SetFrequency';

{ Moves the play position to a byte offset in the buffer. Result: none. Null handle: nothing. }
procedure Jorvel_Sound_SetBufferPosition(sound: JorvelSound; position: LongWord); cdecl; external JorvelApiLibrary name 'Jorvel_Sound_SetBufferPosition';

{ The play position, in bytes from the buffer's start. Result: value, 0 when the platform refuses.
Null handle: 0. }
function Jorvel_Sound_GetBufferPosition(sound: JorvelSound): LongWord; cdecl; external JorvelApiLibrary name 'Jorvel_Sound_GetBufferPosition';

{ The platform's status flags (DSBSTATUS_PLAYING 0x1, DSBSTATUS_LOOPING 0x4, DSBSTATUS_BUFFERLOST
0x2, ...). Result: value, 0 when the platform refuses. Null handle: 0. }
function Jorvel_Sound_GetStatus(sound: JorvelSound): LongWord; cdecl; external JorvelApiLibrary name 'Jorvel_Sound_GetStatus';

{ Creates a manager with an empty list; no platform call. Result: handle. }
function Jorvel_GamepadManager_New: JorvelGamepadManager; cdecl; external JorvelApiLibrary name 'Jorvel_GamepadManager_New';

{ Releases the DirectInput object and frees the list and the object. Gamepads opened through it stay
usable. Result: none. Null handle: nothing. }
procedure Jorvel_GamepadManager_Delete(manager: JorvelGamepadManager); cdecl; external JorvelApiLibrary name 'Jorvel_GamepadManager_Delete';

{ Finds DirectInput8Create in the host's dinput8.dll module, creates the ANSI DirectInput 8 object
and lists the game controllers attached now, in the platform's order; the list is never refreshed.
Result: HRESULT, unchanged (that of the listing). Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once
initialised, and for a null directInput8 or instance or a module without DirectInput8Create; after
those the call may be repeated. }
function Jorvel_GamepadManager_Initialize(manager: JorvelGamepadManager; directInput8: JorvelModule; instance: JorvelInstance): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_GamepadManager_Initialize';

{ The number of controllers listed. Result: value (signed). Null handle: 0. }
function Jorvel_GamepadManager_GetDeviceCount(manager: JorvelGamepadManager): LongInt; cdecl; external JorvelApiLibrary name 'Jorvel_GamepadManager_GetDeviceCount';

{ Copies the listed record at index into info; an index at or past the count gives 536 zero bytes.
Result: none. Null handle: nothing, info untouched. Null info: nothing. }
procedure Jorvel_GamepadManager_GetDeviceInfo(manager: JorvelGamepadManager; index: LongWord; var info: JorvelGamepadDeviceInfo); cdecl; external JorvelApiLibrary name 'Jorvel_GamepadManager_GetDeviceInfo';

{ Creates an unbound gamepad; no platform call. Result: handle. }
function Jorvel_Gamepad_New: JorvelGamepad; cdecl; external JorvelApiLibrary name 'Jorvel_Gamepad_New';

{ Unacquires and releases the controller and frees the object. Result: none. Null handle: nothing. }
procedure Jorvel_Gamepad_Delete(gamepad: JorvelGamepad); cdecl; external JorvelApiLibrary name 'Jorvel_Gamepad_Delete';

{ Opens the controller instanceGuid through an initialised manager, which is used only during the
call: sets the gamepad data format, the range -1000..1000 on every absolute axis, reads the
capabilities and sets non-exclusive foreground cooperation on window. Result: HRESULT, unchanged.
Null handle: JORVEL_E_FAIL. JORVEL_E_FAIL too once a controller is held (also after a failure past
its creation: delete such a gamepad), for a null manager or one without DirectInput, and for a null
instanceGuid, with no platform call. A non-null instanceGuid and window go to the platform unread. }
function Jorvel_Gamepad_Initialize(gamepad: JorvelGamepad; window: JorvelWindow; manager: JorvelGamepadManager; {$IFDEF FPC}constref{$ELSE}const [Ref]{$ENDIF} instanceGuid: JorvelGuid): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_Gamepad_Initialize';

{ Acquires the controller, polls it when it needs polling and reads its state into state. Result:
HRESULT, unchanged. Null handle: JORVEL_E_FAIL, state untouched. Without a controller, or when the
platform fails: the failure (JORVEL_E_FAIL without one) and 24 zero bytes. Null state:
JORVEL_E_FAIL, no platform call. }
function Jorvel_Gamepad_GetState(gamepad: JorvelGamepad; var state: JorvelGamepadState): JorvelHResult; cdecl; external JorvelApiLibrary name 'Jorvel_Gamepad_GetState';

{ The number of buttons the controller reports, which may exceed 16; 0 before its capabilities were
read. Result: value. Null handle: 0. }
function Jorvel_Gamepad_GetButtonCount(gamepad: JorvelGamepad): LongWord; cdecl; external JorvelApiLibrary name 'Jorvel_Gamepad_GetButtonCount';

implementation

{ The layouts the JSON states, checked by the compiler of each architecture. }
{$IF SizeOf(JorvelGuid) <> 16}{$ERROR JorvelGuid size}{$IFEND}
{$IF SizeOf(JorvelRect) <> 16}{$ERROR JorvelRect size}{$IFEND}
{$IF SizeOf(JorvelPoint) <> 8}{$ERROR JorvelPoint size}{$IFEND}
{$IF SizeOf(JorvelMatrix) <> 64}{$ERROR JorvelMatrix size}{$IFEND}
{$IF SizeOf(JorvelViewport) <> 24}{$ERROR JorvelViewport size}{$IFEND}
{$IF SizeOf(JorvelDeviceSettings) <> 9 + SizeOf(Pointer)}{$ERROR JorvelDeviceSettings size}{$IFEND}
{$IF SizeOf(JorvelTextureCaps) <> 10}{$ERROR JorvelTextureCaps size}{$IFEND}
{$IF SizeOf(JorvelSpriteVertex) <> 24}{$ERROR JorvelSpriteVertex size}{$IFEND}
{$IF SizeOf(JorvelTextureSize) <> 8}{$ERROR JorvelTextureSize size}{$IFEND}
{$IF SizeOf(JorvelTextureLockResult) <> 4 + SizeOf(Pointer)}{$ERROR JorvelTextureLockResult size}{$IFEND}
{$IF SizeOf(JorvelSoundFormat) <> 8}{$ERROR JorvelSoundFormat size}{$IFEND}
{$IF SizeOf(JorvelGamepadDeviceInfo) <> 536}{$ERROR JorvelGamepadDeviceInfo size}{$IFEND}
{$IF SizeOf(JorvelGamepadState) <> 24}{$ERROR JorvelGamepadState size}{$IFEND}

end.
