#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// An object graph in the published binary record format of the .NET remoting serialiser
/// (MS-NRBF), with a writer and a reader that never trusts its input.
///
/// The graph is a small document model: class objects with named, typed members, primitives,
/// strings, arrays, and references between them. The graph owns every object and array; values
/// point at them, so shared and cyclic references need no care from the user.
namespace Engine::Nrbf {

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// The library name of the runtime's own types, written into generic type names.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

/// The declared type of a member or of the elements of an array. Like every name in the graph,
/// the names are views of text that outlives the graph: literals, statics or `Graph::Intern`.
struct TypeSpec {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray
  std::string_view class_name;                     // for SystemClass and Class
  std::string_view library;                        // for Class

  static TypeSpec Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static TypeSpec String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
  static TypeSpec Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
  static TypeSpec SystemClass(std::string_view name) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, name, {}};
  }
  static TypeSpec Class(std::string_view name, std::string_view library) {
    return {BinaryType::Class, PrimitiveType::Int32, name, library};
  }
  static TypeSpec PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
  }
  static TypeSpec StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
  static TypeSpec ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }

  bool operator==(const TypeSpec&) const = default;
};

/// A primitive value. Integral kinds, Boolean, Char (a code point), DateTime and TimeSpan keep
/// their 64 raw bits in `integer`; Single and Double use `real`; Decimal keeps its text, a view
/// like every text of the graph. Only the field of the value's own kind is set.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  union {
    std::int64_t integer = 0;
    double real;
    struct {
      const char* data;
      std::size_t size;
    } decimal;
  };

  static Primitive Integer(PrimitiveType type, std::int64_t value) {
    Primitive made;
    made.type = type;
    made.integer = value;
    return made;
  }
  static Primitive Real(PrimitiveType type, double value) {
    Primitive made;
    made.type = type;
    made.real = value;
    return made;
  }
  static Primitive Decimal(std::string_view text) {
    Primitive made;
    made.type = PrimitiveType::Decimal;
    made.decimal = {text.data(), text.size()};
    return made;
  }
  static Primitive Int32(std::int32_t value) { return Integer(PrimitiveType::Int32, value); }
  static Primitive Single(float value) { return Real(PrimitiveType::Single, value); }
  static Primitive Boolean(bool value) { return Integer(PrimitiveType::Boolean, value ? 1 : 0); }
  static Primitive DateTime(std::int64_t raw) { return Integer(PrimitiveType::DateTime, raw); }

  bool IsReal() const { return type == PrimitiveType::Single || type == PrimitiveType::Double; }
  std::string_view DecimalText() const {
    return type == PrimitiveType::Decimal ? std::string_view(decimal.data, decimal.size)
                                          : std::string_view();
  }
};

/// Conversions of a stored real that stay defined for any value: NaN gives 0 and values out of
/// range give the nearest bound (infinity for a float).
std::int64_t RealToInteger(double real);
float RealToSingle(double real);

/// DateTime as the format stores it: 62 bits of 100 ns ticks since 0001-01-01 and 2 bits of kind.
struct DateTime {
  enum class Kind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
  std::int64_t ticks = 0;
  Kind kind = Kind::Unspecified;

  std::int64_t Raw() const;
  static DateTime FromRaw(std::int64_t raw);
  /// The local wall-clock time now, marked Local.
  static DateTime LocalNow();
};

struct Object;
struct Array;

/// A member or element value: null, a primitive, a string, or a reference to an object or array.
/// A string is a view: of text kept by the caller while it writes, or of the graph's own copy of
/// the stream it was read from.
struct Value {
  std::variant<std::monostate, Primitive, std::string_view, Object*, Array*> data;

  Value() = default;
  Value(Primitive primitive) : data(primitive) {}
  Value(std::string_view text) : data(text) {}
  Value(const char* text) : data(std::string_view(text)) {}
  Value(const std::string& text) : data(std::string_view(text)) {}
  Value(std::string&&) = delete;  // would view a temporary
  Value(Object* object) : data(object) {}
  Value(Array* array) : data(array) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
  const Primitive* AsPrimitive() const { return std::get_if<Primitive>(&data); }
  const std::string_view* AsString() const { return std::get_if<std::string_view>(&data); }
  Object* AsObject() const;
  Array* AsArray() const;
};

struct Member {
  std::string_view name;
  TypeSpec type;
  Value value;
};

/// A class instance. An object with an empty library is one of the runtime's own classes.
struct Object {
  explicit Object(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : members(memory) {}

  std::string_view class_name;
  std::string_view library;
  /// Written in place wherever it is used, as the runtime does with structures; other objects
  /// are written once and referenced.
  bool by_value = false;
  std::pmr::vector<Member> members;
  /// Free for whoever walks the graph, for example to take each object once.
  mutable bool visited = false;

  /// The first member of that name, or null.
  const Member* Find(std::string_view name) const;
  /// The same, looking first at position `hint`, where members read in order usually are.
  const Member* Find(std::string_view name, std::size_t hint) const;
  Member& Add(std::string_view name, TypeSpec type, Value value);
};

/// A one-dimensional array. The element type chooses the record: primitives, strings and plain
/// objects have records of their own, other element types go into the general array record.
struct Array {
  explicit Array(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : elements(memory) {}

  TypeSpec element;
  std::pmr::vector<Value> elements;
  mutable bool visited = false;
};

/// Owns the objects and arrays of one graph; their storage is released all at once with it.
class Graph {
 public:
  Graph() = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  Object* NewObject(std::string_view class_name, std::string_view library = {});
  Array* NewArray(TypeSpec element);
  /// A copy of `text` that lives as long as the graph.
  std::string_view Intern(std::string_view text);
  /// Keeps a copy of a whole stream, for the views of a graph read from it.
  std::span<const std::uint8_t> Keep(std::span<const std::uint8_t> bytes);

  Object* root = nullptr;

 private:
  std::pmr::monotonic_buffer_resource memory_;
  std::deque<Object> objects_;
  std::deque<Array> arrays_;
  std::deque<std::string> texts_;
  std::vector<std::uint8_t> stream_;
};

/// Serialises the graph below `graph.root`. Every object reachable from the root is written
/// once, in the order a breadth-first walk meets it.
std::string Write(const Graph& graph);

/// Bounds that hold for any input, however hostile.
struct Limits {
  int max_depth = 64;
  /// Array elements over the whole stream; a run of nulls costs one byte on disk per many elements.
  std::size_t max_elements = 1u << 22;
};

/// Reads one graph. On any fault returns null and describes it in `error`.
std::unique_ptr<Graph> Read(std::span<const std::uint8_t> bytes, std::string* error,
                            const Limits& limits = {});

}  // namespace Engine::Nrbf
