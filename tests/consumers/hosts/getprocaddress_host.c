/*
 * A host as language bindings are written: no header and no import library,
 * only the shipped .def file. It loads the DLL the .def names, looks up every
 * listed export by name and calls some through its own declarations of the
 * ABI (__cdecl, handles as pointers, HRESULT as a 32-bit integer).
 *
 *   getprocaddress_host PATH\JorvelApi.def
 */
#include <windows.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define EXPECTED_EXPORTS 54
#define E_FAIL_RESULT ((int32_t)0x80004005)

typedef void* (__cdecl *NewFunction)(void);
typedef void* (__cdecl *NewWithFunction)(void*);
typedef void (__cdecl *DeleteFunction)(void*);
typedef int32_t (__cdecl *HandleResultFunction)(void*);
typedef uint32_t (__cdecl *HandleValueFunction)(void*);
typedef int32_t (__cdecl *InitializeFunction)(void*, void*, void*);

static char names[EXPECTED_EXPORTS + 1][64];
static FARPROC functions[EXPECTED_EXPORTS + 1];
static int name_count;

static int fail(const char* what, const char* detail)
{
    printf("FAIL: %s%s%s\n", what, detail ? ": " : "", detail ? detail : "");
    return 1;
}

/* The .def grammar this library uses: LIBRARY "name", EXPORTS, one name per
 * line, ';' comments. */
static int read_def(const char* path, char* library, size_t library_size)
{
    char line[256];
    int in_exports = 0;
    FILE* file = fopen(path, "r");
    if (!file) return fail("cannot open", path);
    library[0] = 0;
    while (fgets(line, sizeof line, file)) {
        char* comment = strchr(line, ';');
        char word[64] = "", argument[128] = "";
        if (comment) *comment = 0;
        if (sscanf(line, "%63s %127s", word, argument) < 1) continue;
        if (strcmp(word, "LIBRARY") == 0) {
            char* name = argument[0] == '"' ? argument + 1 : argument;
            name[strcspn(name, "\"")] = 0;
            snprintf(library, library_size, "%s", name);
        } else if (strcmp(word, "EXPORTS") == 0) {
            in_exports = 1;
        } else if (in_exports) {
            if (name_count == EXPECTED_EXPORTS + 1) break;
            snprintf(names[name_count++], sizeof names[0], "%s", word);
        }
    }
    fclose(file);
    return 0;
}

static FARPROC find(const char* name)
{
    int i;
    for (i = 0; i < name_count; ++i)
        if (strcmp(names[i], name) == 0) return functions[i];
    return NULL;
}

int main(int argc, char** argv)
{
    static const char* const classes[] = {"GraphicsDevice", "Texture", "AudioDevice", "GamepadManager", "Gamepad"};
    char library[MAX_PATH], name[64];
    HMODULE module, dinput8;
    void *audio, *sound, *manager;
    int32_t result;
    int i;

    if (argc != 2) return fail("usage", "getprocaddress_host PATH\\JorvelApi.def");
    if (read_def(argv[1], library, sizeof library)) return 1;
    if (strcmp(library, "JorvelApi.dll") != 0) return fail("the .def names the library", library);
    if (name_count != EXPECTED_EXPORTS) {
        printf("FAIL: the .def lists %d exports, not %d\n", name_count, EXPECTED_EXPORTS);
        return 1;
    }

    module = LoadLibraryA(library);
    if (!module) return fail("LoadLibrary", library);
    for (i = 0; i < name_count; ++i) {
        functions[i] = GetProcAddress(module, names[i]);
        if (!functions[i]) return fail("GetProcAddress finds no", names[i]);
    }

    /* Every class without a second handle: made and deleted by name. */
    for (i = 0; i < (int)(sizeof classes / sizeof classes[0]); ++i) {
        NewFunction make;
        DeleteFunction destroy;
        void* object;
        snprintf(name, sizeof name, "Jorvel_%s_New", classes[i]);
        make = (NewFunction)(void*)find(name);
        snprintf(name, sizeof name, "Jorvel_%s_Delete", classes[i]);
        destroy = (DeleteFunction)(void*)find(name);
        object = make();
        if (!object) return fail("a null handle from", name);
        destroy(object);
    }

    /* Null handles, through 32-bit results of both kinds. */
    result = ((HandleResultFunction)(void*)find("Jorvel_GraphicsDevice_BeginScene"))(NULL);
    if (result != E_FAIL_RESULT) return fail("BeginScene(null) is not E_FAIL", NULL);
    if (((HandleValueFunction)(void*)find("Jorvel_Gamepad_GetButtonCount"))(NULL) != 0)
        return fail("GetButtonCount(null) is not 0", NULL);

    /* A sound keeps its device; both go in the order the header asks. */
    audio = ((NewFunction)(void*)find("Jorvel_AudioDevice_New"))();
    sound = ((NewWithFunction)(void*)find("Jorvel_Sound_New"))(audio);
    if (!audio || !sound) return fail("no sound object", NULL);
    ((DeleteFunction)(void*)find("Jorvel_Sound_Delete"))(sound);
    ((DeleteFunction)(void*)find("Jorvel_AudioDevice_Delete"))(audio);

    /* The platform through the DLL: Wine's DirectInput lists its controllers. */
    dinput8 = LoadLibraryA("dinput8.dll");
    if (!dinput8) return fail("LoadLibrary", "dinput8.dll");
    manager = ((NewFunction)(void*)find("Jorvel_GamepadManager_New"))();
    result = ((InitializeFunction)(void*)find("Jorvel_GamepadManager_Initialize"))(manager, dinput8,
                                                                                   GetModuleHandleA(NULL));
    if (result < 0) {
        printf("FAIL: GamepadManager_Initialize returned 0x%08lx\n", (unsigned long)result);
        return 1;
    }
    if ((int32_t)((HandleValueFunction)(void*)find("Jorvel_GamepadManager_GetDeviceCount"))(manager) < 0)
        return fail("a negative controller count", NULL);
    ((DeleteFunction)(void*)find("Jorvel_GamepadManager_Delete"))(manager);

    printf("%s: %d exports found by name, objects made and deleted, DirectInput initialised\n", library,
           name_count);
    return 0;
}
