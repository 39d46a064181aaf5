/*
 * Reads back the version of the JorvelApi.dll beside this host, as Explorer's
 * Details tab and installers do, and compares it with the version macros of
 * the shipped header: the version resource (numbers and strings) and the PE
 * image version.
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "JorvelApi.h"

/* Raised by fail() and turned into the exit code at the end of main. Steps without which nothing
   further can be read return 1 at once instead. */
static int failures;

/* Returns to its caller instead of ending the run, so one run can report several mismatches. With
   got NULL the message ends after what. */
static void fail(const char* what, const char* got)
{
    printf("FAIL: %s%s%s\n", what, got ? ", got " : "", got ? got : "");
    ++failures;
}

/* Cuts the path in place at its last backslash, which goes too: C:\bin\a.dll becomes C:\bin. A
   path without a backslash stays as it is. */
static void directory_of(char* path)
{
    char* slash = strrchr(path, '\\');
    if (slash) *slash = 0;
}

int main(void)
{
    struct {
        const char* name;
        const char* expected; /* NULL: any text that is not empty */
        int whole;            /* 0: expected is a part of it */
    } const strings[] = {
        {"FileVersion", JORVEL_VERSION_STRING, 1},
        {"ProductVersion", JORVEL_VERSION_STRING, 1},
        {"ProductName", "JorvelApi", 1},
        {"OriginalFilename", "JorvelApi.dll", 1},
        {"InternalName", "JorvelApi", 1},
        {"CompanyName", "The JorvelApi developers", 1},
        {"LegalCopyright", "The JorvelApi developers", 0},
        {"FileDescription", NULL, 0},
    };
    char version[32], host[MAX_PATH], path[MAX_PATH], query[128];
    DWORD size, handle = 0, expected_ms, expected_ls;
    HMODULE module;
    VS_FIXEDFILEINFO* fixed;
    WORD* translation;
    UINT length;
    char* data;
    const IMAGE_NT_HEADERS* headers;
    size_t i;

    /* Ties the string macro to the three number macros, because the checks below use both:
       resource strings are compared with the string, binary fields with the numbers. */
    snprintf(version, sizeof version, "%d.%d.%d", JORVEL_VERSION_MAJOR, JORVEL_VERSION_MINOR, JORVEL_VERSION_PATCH);
    if (strcmp(version, JORVEL_VERSION_STRING) != 0) fail("JORVEL_VERSION_STRING differs from the numbers", version);

    module = LoadLibraryA("JorvelApi.dll");
    if (!module) {
        fail("LoadLibrary(JorvelApi.dll)", NULL);
        return 1;
    }
    /* NULL stands for the running executable. LoadLibraryA searches several places, so the path of
       the module it really mapped is needed to tell which copy is being tested. */
    GetModuleFileNameA(NULL, host, sizeof host);
    GetModuleFileNameA(module, path, sizeof path);
    directory_of(host);
    strcpy(query, path);
    directory_of(query);
    /* Windows file names ignore case, so the comparison does too. A mismatch is only counted, and
       the checks go on with the DLL that was loaded. */
    if (_stricmp(host, query) != 0) fail("the DLL loaded is not the one beside the host", path);

    size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0) {
        fail("GetFileVersionInfoSize finds no version resource", path);
        return 1;
    }
    /* VerQueryValueA returns pointers into this block, so it must stay allocated until the last
       string has been compared. */
    data = (char*)malloc(size);
    if (!data || !GetFileVersionInfoA(path, 0, size, data)) {
        fail("GetFileVersionInfo", NULL);
        return 1;
    }

    /* Each DWORD packs two 16-bit numbers, the more significant one in the high word. Version
       1.2.3 gives 0x00010002 here and 0x00030000 below, so the fourth number must be 0. */
    expected_ms = ((DWORD)JORVEL_VERSION_MAJOR << 16) | JORVEL_VERSION_MINOR;
    expected_ls = (DWORD)JORVEL_VERSION_PATCH << 16;
    if (!VerQueryValueA(data, "\\", (void**)&fixed, &length) || length < sizeof *fixed) {
        fail("no fixed file information", NULL);
    } else {
        if (fixed->dwSignature != 0xFEEF04BD) fail("fixed file information has a bad signature", NULL);
        if (fixed->dwFileVersionMS != expected_ms || fixed->dwFileVersionLS != expected_ls)
            fail("the file version numbers differ from the header's", NULL);
        if (fixed->dwProductVersionMS != expected_ms || fixed->dwProductVersionLS != expected_ls)
            fail("the product version numbers differ from the header's", NULL);
        if (fixed->dwFileType != VFT_DLL) fail("the file type is not VFT_DLL", NULL);
        if (fixed->dwFileFlags & VS_FF_DEBUG) fail("the DLL is flagged as a debug build", NULL);
    }

    /* Each entry is a pair of WORDs, language and code page, and length counts bytes: under 4
       there is not one whole pair. The string queries are built from the first pair, so without it
       the run ends. */
    if (!VerQueryValueA(data, "\\VarFileInfo\\Translation", (void**)&translation, &length) || length < 4) {
        fail("no translation table", NULL);
        return 1;
    }
    for (i = 0; i < sizeof strings / sizeof strings[0]; ++i) {
        char* text = NULL;
        /* String tables are keyed by eight hex digits, so the zero padding matters: 0x0409 and
           0x04B0 give \StringFileInfo\040904b0\FileVersion. */
        snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1],
                 strings[i].name);
        if (!VerQueryValueA(data, query, (void**)&text, &length) || !text || !text[0]) {
            fail("the version resource has no", strings[i].name);
        } else if (strings[i].expected &&
                   (strings[i].whole ? strcmp(text, strings[i].expected) != 0 : !strstr(text, strings[i].expected))) {
            /* Reusing query is fine here: the lookup is over, and name and text point to other
               memory. */
            snprintf(query, sizeof query, "%s is \"%s\"", strings[i].name, text);
            fail(query, NULL);
        }
    }

    /* A module handle is the address of the mapped image, which starts with the DOS header;
       e_lfanew is the offset from there to the PE headers. */
    headers = (const IMAGE_NT_HEADERS*)((const char*)module + ((const IMAGE_DOS_HEADER*)module)->e_lfanew);
    /* The PE header has room for two numbers only, so the patch number is not compared. */
    if (headers->OptionalHeader.MajorImageVersion != JORVEL_VERSION_MAJOR ||
        headers->OptionalHeader.MinorImageVersion != JORVEL_VERSION_MINOR) {
        snprintf(query, sizeof query, "%u.%u", headers->OptionalHeader.MajorImageVersion,
                 headers->OptionalHeader.MinorImageVersion);
        fail("the PE image version is not the header's major.minor", query);
    }

    if (failures) return 1;
    printf("%s: version resource and image version are %s\n", path, JORVEL_VERSION_STRING);
    return 0;
}
