{ The Free Pascal probe: the bindings' unit against the real DLL, with the
  compiler's default floating-point settings (exceptions unmasked). }
program probe;

{$MODE OBJFPC}
{$ASMMODE INTEL}

uses JorvelApi;

const
  WS_POPUP = $80000000;
  WS_VISIBLE = $10000000;
  PM_REMOVE = 1;
  D3DRS_CULLMODE = 22;
  D3DCULL_NONE = 1;
  D3DPOOL_MANAGED = 1;
  DSBSTATUS_PLAYING = 1;
  Size = 128;

type
  TWndClassA = record
    style: LongWord;
    wndProc: Pointer;
    clsExtra, wndExtra: LongInt;
    instance, icon, cursor, background: Pointer;
    menuName, className: PAnsiChar;
  end;
  TMsg = array[0..63] of Byte;
  TAttach = function(name: PAnsiChar; buttonCount: LongWord; polled: Byte): LongInt; cdecl;
  TSetState = function(index: LongInt; x, y: Single; buttons: LongWord): Byte; cdecl;

function LoadLibraryA(name: PAnsiChar): Pointer; stdcall; external 'kernel32.dll';
function GetProcAddress(module: Pointer; name: PAnsiChar): Pointer; stdcall; external 'kernel32.dll';
function GetModuleHandleA(name: PAnsiChar): Pointer; stdcall; external 'kernel32.dll';
procedure Sleep(ms: LongWord); stdcall; external 'kernel32.dll';
function RegisterClassA(constref c: TWndClassA): Word; stdcall; external 'user32.dll';
function CreateWindowExA(exStyle: LongWord; className, title: PAnsiChar; style: LongWord; x, y, w, h: LongInt;
  parent, menu, instance, param: Pointer): Pointer; stdcall; external 'user32.dll';
function DestroyWindow(window: Pointer): LongInt; stdcall; external 'user32.dll';
function PeekMessageA(var msg: TMsg; window: Pointer; first, last, remove: LongWord): LongInt; stdcall; external 'user32.dll';
function TranslateMessage(constref msg: TMsg): LongInt; stdcall; external 'user32.dll';
function DispatchMessageA(constref msg: TMsg): PtrInt; stdcall; external 'user32.dll';
function GetDC(window: Pointer): Pointer; stdcall; external 'user32.dll';
function ReleaseDC(window, dc: Pointer): LongInt; stdcall; external 'user32.dll';
function GetPixel(dc: Pointer; x, y: LongInt): LongWord; stdcall; external 'gdi32.dll';

var
  failures: LongInt = 0;
  checks: LongInt = 0;

procedure Check(ok: Boolean; const what: AnsiString);
begin
  Inc(checks);
  if not ok then
  begin
    Inc(failures);
    WriteLn('FAIL: ', what);
  end;
end;

procedure Pump;
var
  msg: TMsg;
begin
  while PeekMessageA(msg, nil, 0, 0, PM_REMOVE) <> 0 do
  begin
    TranslateMessage(msg);
    DispatchMessageA(msg);
  end;
end;

{ 0xRRGGBB of a screen pixel within 6 per channel. }
function Near(colorRef, rgb: LongWord): Boolean;
var
  shift: Integer;
  a, e: LongInt;
begin
  for shift := 0 to 2 do
  begin
    a := (colorRef shr (8 * shift)) and $FF;
    e := (rgb shr (8 * (2 - shift))) and $FF;
    if Abs(a - e) > 6 then
      Exit(False);
  end;
  Result := True;
end;

function MakeWindow: Pointer;
var
  c: TWndClassA;
begin
  FillChar(c, SizeOf(c), 0);
  c.wndProc := GetProcAddress(LoadLibraryA('user32.dll'), 'DefWindowProcA');
  c.instance := GetModuleHandleA(nil);
  c.className := 'JorvelPascalProbe';
  RegisterClassA(c);
  Result := CreateWindowExA(0, c.className, 'pascal probe', WS_POPUP or WS_VISIBLE, 0, 0, Size, Size, nil, nil,
    c.instance, nil);
  Pump;
end;

procedure Vertex(var v: JorvelSpriteVertex; x, y, u, w: Single);
begin
  v.x := x; v.y := y; v.z := 0.5; v.diffuse := $FFFFFFFF; v.u := u; v.v := w;
end;

{ Many calls in a row: with a wrong convention on 32-bit the stack pointer
  drifts on every call. }
procedure ManyCalls(device: JorvelGraphicsDevice; sound: JorvelSound);
var
  k: LongInt;
  failed: LongInt = 0;
{$IFDEF CPU386}
  before, after: LongWord;
{$ENDIF}
begin
{$IFDEF CPU386}
  asm
    mov before, esp
  end;
{$ENDIF}
  for k := 1 to 200000 do
  begin
    Jorvel_GraphicsDevice_SetRenderState(device, D3DRS_CULLMODE, D3DCULL_NONE);
    if Jorvel_Sound_SetPan(sound, 0) < 0 then
      Inc(failed);
  end;
{$IFDEF CPU386}
  asm
    mov after, esp
  end;
  Check(before = after, 'the stack pointer is where it was after 400000 calls');
{$ENDIF}
  Check(failed = 0, 'SetPan succeeded every time');
end;

var
  window, d3d9, dsound, pads: Pointer;
  device: JorvelGraphicsDevice;
  settings: JorvelDeviceSettings;
  caps: JorvelTextureCaps;
  texture: JorvelTexture;
  size2: JorvelTextureSize;
  lock: JorvelTextureLockResult;
  row, column, frame: LongInt;
  texels: PLongWord;
  projection: JorvelMatrix;
  vertices: array[0..3] of JorvelSpriteVertex;
  indices: array[0..5] of Word = (0, 1, 2, 2, 1, 3);
  dc: Pointer;
  left, right: LongWord;
  audio: JorvelAudioDevice;
  sound: JorvelSound;
  format: JorvelSoundFormat;
  samples: array of SmallInt;
  attach: TAttach;
  setState: TSetState;
  pad: LongInt;
  manager: JorvelGamepadManager;
  info: JorvelGamepadDeviceInfo;
  gamepad: JorvelGamepad;
  state: JorvelGamepadState;
begin
  Check((Get8087CW and $3F) <> $3F, 'x87 exceptions are unmasked, as the compiler sets them');
  Check((GetMXCSR and $1F80) <> $1F80, 'SSE exceptions are unmasked, as the compiler sets them');
  window := MakeWindow;
  d3d9 := LoadLibraryA('d3d9.dll');
  dsound := LoadLibraryA('dsound.dll');
  pads := LoadLibraryA('JorvelVirtualGamepads.dll');
  Check((window <> nil) and (d3d9 <> nil) and (dsound <> nil) and (pads <> nil), 'window and modules');

  device := Jorvel_GraphicsDevice_New;
  settings.window := window;
  settings.backBufferWidth := Size;
  settings.backBufferHeight := Size;
  settings.useStencil := 1;
  Check(Jorvel_GraphicsDevice_Initialize(device, d3d9, settings) = 1, 'a device from the settings record');

  FillChar(caps, SizeOf(caps), $EE);
  Check(Jorvel_GraphicsDevice_GetTextureCaps(device, caps) = 1, 'GetTextureCaps');
  Check((caps.nonPowerOfTwo <= 1) and (caps.nonSquare <= 1), 'caps flags are 0 or 1');
  Check((caps.maxWidth >= 256) and (caps.maxWidth <= 65536) and (caps.maxHeight >= 256) and
    (caps.maxHeight <= 65536), 'caps sizes read at their unaligned offsets');

  texture := Jorvel_Texture_New;
  size2.width := 16;
  size2.height := 16;
  Check(Jorvel_Texture_Reset(texture, device, size2, 0, D3DPOOL_MANAGED) = 0, 'Texture_Reset');
  Check(Jorvel_Texture_Lock(texture, nil, lock) = 0, 'Texture_Lock of the whole surface');
  Check((lock.bits <> nil) and (lock.pitch >= 64), 'the lock result: bits and pitch');
  if lock.bits <> nil then
    for row := 0 to 15 do
    begin
      texels := PLongWord(PByte(lock.bits) + row * lock.pitch);
      for column := 0 to 15 do
        texels[column] := $FF30C060;
    end;
  Check(Jorvel_Texture_Unlock(texture) = 0, 'Texture_Unlock');

  Jorvel_GraphicsDevice_SetRenderState(device, D3DRS_CULLMODE, D3DCULL_NONE);
  FillChar(projection, SizeOf(projection), 0);
  projection.m[0][0] := 2 / Size;
  projection.m[1][1] := -2 / Size;
  projection.m[2][2] := 1;
  projection.m[3][0] := -1;
  projection.m[3][1] := 1;
  projection.m[3][3] := 1;
  Jorvel_GraphicsDevice_SetTransform(device, JORVEL_TRANSFORM_PROJECTION, projection);
  Vertex(vertices[0], 0, 0, 0, 0);
  Vertex(vertices[1], Size / 2, 0, 1, 0);
  Vertex(vertices[2], 0, Size, 0, 1);
  Vertex(vertices[3], Size / 2, Size, 1, 1);
  left := 0;
  right := 0;
  for frame := 1 to 50 do
  begin
    Jorvel_GraphicsDevice_Clear(device, $FF2040A0);
    Jorvel_GraphicsDevice_BeginScene(device);
    Jorvel_GraphicsDevice_SetTexture(device, texture);
    Jorvel_GraphicsDevice_DrawSpritePrimitives(device, @vertices[0], @indices[0], 0, 1);
    Jorvel_GraphicsDevice_SetTexture(device, nil);
    Jorvel_GraphicsDevice_EndScene(device);
    Jorvel_GraphicsDevice_Present(device);
    Pump;
    Sleep(20);
    dc := GetDC(nil);
    left := GetPixel(dc, 32, 64);
    right := GetPixel(dc, 96, 64);
    ReleaseDC(nil, dc);
    if Near(left, $30C060) and Near(right, $2040A0) then
      Break;
  end;
  Check(Near(left, $30C060), 'the textured quad on the screen');
  Check(Near(right, $2040A0), 'the clear colour on the screen');

  audio := Jorvel_AudioDevice_New;
  Check(Jorvel_AudioDevice_Initialize(audio, dsound, window) = 0, 'AudioDevice_Initialize');
  sound := Jorvel_Sound_New(audio);
  format.channels := 2;
  format.samplesPerSecond := 44100;
  format.bitsPerSample := 16;
  Jorvel_Sound_SetFormat(sound, format);
  SetLength(samples, 8820 * 2);
  for row := 0 to High(samples) do
    if (row div 2) mod 100 < 50 then samples[row] := 8000 else samples[row] := -8000;
  Jorvel_Sound_SetBufferSize(sound, Length(samples) * 2);
  Jorvel_Sound_SetData(sound, 0, @samples[0], Length(samples) * 2);
  Check(Jorvel_Sound_IsBufferReady(sound) = 1, 'the first upload made a buffer');
  Jorvel_Sound_Play(sound, 1);
  Check((Jorvel_Sound_GetStatus(sound) and DSBSTATUS_PLAYING) <> 0, 'the sound plays');

  ManyCalls(device, sound);
  Jorvel_Sound_Stop(sound);

  attach := TAttach(GetProcAddress(pads, 'JorvelVirtualGamepads_Attach'));
  setState := TSetState(GetProcAddress(pads, 'JorvelVirtualGamepads_SetState'));
  pad := attach('Probe Pad', 16, 0);
  Check(pad >= 0, 'a virtual controller attached');
  manager := Jorvel_GamepadManager_New;
  Check(Jorvel_GamepadManager_Initialize(manager, pads, GetModuleHandleA(nil)) = 0, 'GamepadManager_Initialize');
  Check(Jorvel_GamepadManager_GetDeviceCount(manager) >= 1, 'the controller is listed');
  Jorvel_GamepadManager_GetDeviceInfo(manager, 0, info);
  Check(PAnsiChar(@info.instanceName[0]) = 'Probe Pad', 'its name in the device record');
  gamepad := Jorvel_Gamepad_New;
  Check(Jorvel_Gamepad_Initialize(gamepad, window, manager, info.instanceGuid) = 0, 'Gamepad_Initialize');
  Check(setState(pad, 1.0, -1.0, 1 shl 3) = 1, 'the virtual controller moved');
  FillChar(state, SizeOf(state), $EE);
  Check(Jorvel_Gamepad_GetState(gamepad, state) >= 0, 'Gamepad_GetState');
  Check((state.x = 1000) and (state.y = -1000), 'the axes read back');
  Check((state.buttons[3] and $80) <> 0, 'button 3 reads back pressed');

  Jorvel_Gamepad_Delete(gamepad);
  Jorvel_GamepadManager_Delete(manager);
  Jorvel_Sound_Delete(sound);
  Jorvel_AudioDevice_Delete(audio);
  Jorvel_Texture_Delete(texture);
  Jorvel_GraphicsDevice_Delete(device);
  DestroyWindow(window);

  WriteLn('pascal probe: ', checks - failures, ' passed, ', failures, ' failed');
  if failures <> 0 then
    Halt(1);
end.
