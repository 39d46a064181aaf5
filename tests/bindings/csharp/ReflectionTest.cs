// The C# binding against api/JorvelApi.json, by reflection (no .NET runtime
// runs inside Wine here, so the declarations are checked where Mono runs):
// every import's entry point, cdecl, parameter and result sizes and 8-bit
// booleans as one byte; every record blittable with Pack = 1, its
// Marshal.SizeOf/OffsetOf against the x86-64 layout and its x86 layout
// computed from the field types.
//   mono ReflectionTest.exe api/JorvelApi.json
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

static class ReflectionTest
{
    static int checks, failures;

    static void Check(bool ok, string what)
    {
        checks++;
        if (!ok)
        {
            failures++;
            Console.WriteLine("FAIL: " + what);
        }
    }

    static int Main(string[] args)
    {
        var api = (Dictionary<string, object>)Json.Parse(File.ReadAllText(args[0]));
        var assembly = typeof(Jorvel.Native).Assembly;
        Check(IntPtr.Size == 8, "runs as a 64-bit process, so Marshal gives the x86-64 layout");
        var scalars = ((List<object>)api["scalar_types"]).Cast<Dictionary<string, object>>()
            .ToDictionary(s => (string)s["name"]);
        var typedefs = ((List<object>)api["typedefs"]).Cast<Dictionary<string, object>>()
            .ToDictionary(t => (string)t["name"], t => (string)t["type"]);
        var handles = new HashSet<string>(((List<object>)api["handles"]).Cast<Dictionary<string, object>>()
            .Select(h => (string)h["name"]));
        var records = ((List<object>)api["records"]).Cast<Dictionary<string, object>>().ToList();

        Func<string, int, int> cSize = null;
        cSize = (type, pointer) =>
        {
            if (type.EndsWith("*") || handles.Contains(type)) return pointer;
            if (typedefs.ContainsKey(type)) return cSize(typedefs[type], pointer);
            var size = scalars[type]["size"];
            return size is Dictionary<string, object> ? pointer : (int)(long)size;
        };

        // Imports.
        var imports = typeof(Jorvel.Native).GetMethods(BindingFlags.Public | BindingFlags.Static)
            .Where(m => (m.Attributes & MethodAttributes.PinvokeImpl) != 0).ToList();
        var functions = ((List<object>)api["functions"]).Cast<Dictionary<string, object>>().ToList();
        Check(imports.Count == functions.Count, "one import per export: " + imports.Count + " of " + functions.Count);
        foreach (var function in functions)
        {
            var name = (string)function["name"];
            var found = imports.Where(m => m.Name == name).ToList();
            if (found.Count != 1)
            {
                Check(false, name + ": " + found.Count + " imports");
                continue;
            }
            var method = found[0];
            var import = (DllImportAttribute)method.GetCustomAttributes(typeof(DllImportAttribute), false).Single();
            Check(import.Value == "JorvelApi", name + ": library " + import.Value);
            Check(import.EntryPoint == name, name + ": entry point " + import.EntryPoint);
            Check(import.CallingConvention == CallingConvention.Cdecl, name + ": " + import.CallingConvention);
            var parameters = method.GetParameters();
            var expected = ((List<object>)function["params"]).Cast<Dictionary<string, object>>().ToList();
            Check(parameters.Length == expected.Count, name + ": parameter count");
            for (int k = 0; k < Math.Min(parameters.Length, expected.Count); k++)
            {
                var p = expected[k];
                var type = (string)p["type"];
                var what = name + "(" + p["name"] + ")";
                foreach (var pointer in new[] { 4, 8 })
                    Check(ManagedSize(parameters[k].ParameterType, pointer) == cSize(type, pointer),
                          what + ": " + parameters[k].ParameterType + " is not " + type + " with " + pointer + "-byte pointers");
                if (p.ContainsKey("pointer"))
                {
                    var target = (string)((Dictionary<string, object>)p["pointer"])["to"];
                    var direction = (string)((Dictionary<string, object>)p["pointer"])["direction"];
                    var managed = parameters[k].ParameterType;
                    if (managed.IsByRef)
                    {
                        Check("Jorvel" + managed.GetElementType().Name == target, what + ": points to " + target);
                        Check(parameters[k].IsOut == (direction == "out"), what + ": out exactly when written");
                    }
                    else
                        Check(managed.IsArray || managed == typeof(IntPtr), what + ": a pointer, an array or IntPtr");
                }
            }
            var result = (Dictionary<string, object>)function["result"];
            var resultType = (string)result["type"];
            if (resultType == "void")
                Check(method.ReturnType == typeof(void), name + ": no result");
            else
                foreach (var pointer in new[] { 4, 8 })
                    Check(ManagedSize(method.ReturnType, pointer) == cSize(resultType, pointer),
                          name + ": result " + method.ReturnType + " is not " + resultType);
            if ((string)result["kind"] == "bool8")
                Check(method.ReturnType == typeof(byte), name + ": an 8-bit boolean comes back as byte");
        }

        // Records.
        foreach (var record in records)
        {
            var name = (string)record["name"];
            var type = assembly.GetType("Jorvel." + name.Substring("Jorvel".Length));
            if (type == null)
            {
                Check(false, name + ": no struct");
                continue;
            }
            var layout = type.StructLayoutAttribute;
            Check(type.IsValueType && layout.Value == LayoutKind.Sequential && layout.Pack == 1,
                  name + ": a sequential struct with Pack = 1");
            Check(IsBlittable(type), name + ": blittable");
            var size = (Dictionary<string, object>)record["size"];
            Check(Marshal.SizeOf(type) == (long)size["x86-64"],
                  name + ": Marshal.SizeOf " + Marshal.SizeOf(type) + ", x86-64 size " + size["x86-64"]);
            Check(LayoutSize(type, 4) == (long)size["x86"], name + ": x86 size " + LayoutSize(type, 4) + ", JSON " + size["x86"]);
            var fields = type.GetFields(BindingFlags.Public | BindingFlags.Instance);
            var expected = ((List<object>)record["fields"]).Cast<Dictionary<string, object>>().ToList();
            Check(fields.Length == expected.Count, name + ": field count");
            int x86 = 0;
            for (int k = 0; k < Math.Min(fields.Length, expected.Count); k++)
            {
                var field = fields[k];
                var json = (string)expected[k]["name"];
                var offsets = (Dictionary<string, object>)expected[k]["offset"];
                Check(field.Name == char.ToUpperInvariant(json[0]) + json.Substring(1), name + "." + json + ": field " + field.Name);
                Check(field.FieldType != typeof(bool), name + "." + json + ": no bool in a record");
                Check((long)Marshal.OffsetOf(type, field.Name) == (long)offsets["x86-64"],
                      name + "." + json + ": x86-64 offset " + Marshal.OffsetOf(type, field.Name));
                Check(x86 == (long)offsets["x86"], name + "." + json + ": x86 offset " + x86);
                x86 += FieldSize(field, 4);
            }
        }

        // Constants.
        foreach (var constant in ((List<object>)api["constants"]).Cast<Dictionary<string, object>>())
        {
            var name = ((string)constant["name"]).Substring("JORVEL_".Length);
            var field = typeof(Jorvel.Constants).GetField(name);
            Check(field != null && Convert.ToInt64(field.GetValue(null)) == (long)constant["value"], "constant " + name);
        }

        Console.WriteLine("csharp reflection: " + (checks - failures) + " passed, " + failures + " failed");
        return failures == 0 ? 0 : 1;
    }

    // What a parameter or result occupies in C, with pointers of `pointer` bytes;
    // bool and char have no C width of their own and never match.
    static int ManagedSize(Type type, int pointer)
    {
        if (type.IsByRef || type.IsArray || type.IsPointer || type == typeof(IntPtr) || type == typeof(UIntPtr)) return pointer;
        if (typeof(SafeHandle).IsAssignableFrom(type)) return pointer;
        if (type == typeof(byte) || type == typeof(sbyte)) return 1;
        if (type == typeof(ushort) || type == typeof(short)) return 2;
        if (type == typeof(uint) || type == typeof(int) || type == typeof(float)) return 4;
        if (type.IsEnum) return ManagedSize(Enum.GetUnderlyingType(type), pointer);
        return -1;
    }

    // A record's size with `pointer`-byte pointers and 1-byte packing, from its field types.
    static int LayoutSize(Type type, int pointer)
    {
        return type.GetFields(BindingFlags.Public | BindingFlags.Instance).Sum(f => FieldSize(f, pointer));
    }

    static int FieldSize(FieldInfo field, int pointer)
    {
        var buffer = (FixedBufferAttribute)field.GetCustomAttributes(typeof(FixedBufferAttribute), false).FirstOrDefault();
        if (buffer != null) return buffer.Length * ManagedSize(buffer.ElementType, pointer);
        var type = field.FieldType;
        if (type.IsValueType && !type.IsPrimitive && !type.IsEnum && type != typeof(IntPtr)) return LayoutSize(type, pointer);
        return ManagedSize(type, pointer);
    }

    // Only a blittable struct can be pinned.
    static bool IsBlittable(Type type)
    {
        try
        {
            GCHandle.Alloc(Activator.CreateInstance(type), GCHandleType.Pinned).Free();
            return true;
        }
        catch (ArgumentException)
        {
            return false;
        }
    }
}

// Enough JSON for the interface file: objects, arrays, strings, integers, true, false, null.
static class Json
{
    public static object Parse(string text)
    {
        int at = 0;
        var value = Value(text, ref at);
        Space(text, ref at);
        if (at != text.Length) throw new FormatException("text after the value at " + at);
        return value;
    }

    static void Space(string s, ref int at)
    {
        while (at < s.Length && char.IsWhiteSpace(s[at])) at++;
    }

    static object Value(string s, ref int at)
    {
        Space(s, ref at);
        char c = s[at];
        if (c == '{')
        {
            var map = new Dictionary<string, object>();
            at++;
            Space(s, ref at);
            if (s[at] == '}') { at++; return map; }
            while (true)
            {
                Space(s, ref at);
                var key = (string)Value(s, ref at);
                Space(s, ref at);
                Expect(s, ref at, ':');
                map[key] = Value(s, ref at);
                Space(s, ref at);
                if (s[at] == ',') { at++; continue; }
                Expect(s, ref at, '}');
                return map;
            }
        }
        if (c == '[')
        {
            var list = new List<object>();
            at++;
            Space(s, ref at);
            if (s[at] == ']') { at++; return list; }
            while (true)
            {
                list.Add(Value(s, ref at));
                Space(s, ref at);
                if (s[at] == ',') { at++; continue; }
                Expect(s, ref at, ']');
                return list;
            }
        }
        if (c == '"')
        {
            var text = new StringBuilder();
            at++;
            while (s[at] != '"')
            {
                if (s[at] == '\\')
                {
                    at++;
                    char e = s[at];
                    if (e == 'u') { text.Append((char)Convert.ToInt32(s.Substring(at + 1, 4), 16)); at += 4; }
                    else text.Append(e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'b' ? '\b' : e == 'f' ? '\f' : e);
                }
                else text.Append(s[at]);
                at++;
            }
            at++;
            return text.ToString();
        }
        foreach (var word in new[] { "true", "false", "null" })
            if (string.CompareOrdinal(s, at, word, 0, word.Length) == 0)
            {
                at += word.Length;
                return word == "null" ? null : (object)(word == "true");
            }
        int start = at;
        while (at < s.Length && (char.IsDigit(s[at]) || s[at] == '-')) at++;
        if (at < s.Length && (s[at] == '.' || s[at] == 'e' || s[at] == 'E'))
            throw new FormatException("the interface file has integers only, at " + start);
        return long.Parse(s.Substring(start, at - start));
    }

    static void Expect(string s, ref int at, char c)
    {
        if (s[at] != c) throw new FormatException("expected '" + c + "' at " + at);
        at++;
    }
}
