/*
 * Turns a byte stream into a graph in one forward pass, then fills in the references. `Run()`
 * checks the header and feeds each record kind to `ReadRecord`, which calls itself through object
 * and array bodies for nested values. Ids, class layouts and libraries are noted as they are met,
 * while references wait in a list until the end, since a target may come after its use. Every
 * length is checked against the bytes left or a budget before memory is set aside for it. Any
 * fault is thrown as `Malformed` and becomes a null result in `Read`.
 */
#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/storage/nrbf.h"
#include "engine/storage/nrbf_records.h"

namespace Engine::Nrbf {
namespace {

// Thrown only inside the reader and caught in `Read`, so it never reaches a caller.
struct Malformed {
  std::string reason;
};

[[noreturn]] void Fail(std::string reason) { throw Malformed{std::move(reason)}; }

/// The class layout that a record declared, kept for the records that refer back to it.
struct Layout {
  std::string_view class_name;
  std::string_view library;
  std::vector<std::string_view> names;
  std::vector<TypeSpec> types;
};

/// What an object id stands for, kept small: a stream has about one id for every ten bytes.
struct Target {
  // `kReserved` marks an id as taken between `Register` and the setter that follows it; `kFree` is
  // an unused entry of the table.
  enum Kind : std::uint8_t { kFree, kReserved, kObject, kArray, kString };
  Kind kind = kFree;
  std::uint32_t text_size = 0;
  union {
    Object* object = nullptr;
    Array* array;
    const char* text;
  };

  void SetObject(Object* target) { kind = kObject, object = target; }
  void SetArray(Array* target) { kind = kArray, array = target; }
  void SetString(std::string_view target) {
    // The size fits 32 bits because `StringView` reads its length into a 32-bit number.
    kind = kString, text = target.data(), text_size = static_cast<std::uint32_t>(target.size());
  }
};

/// A reference whose target may come later in the stream; resolved after the last record.
struct Fixup {
  // Exactly one of `object` and `array` is set. The slot is kept as an index and not as a pointer,
  // because an array's elements move while it is still growing.
  Object* object;
  Array* array;
  std::size_t index;
  std::int32_t id;
};

// Serves one stream: `Run()` gives its graph away at the end. It keeps a reference to the limits,
// which must outlive it.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, const Limits& limits)
      : bytes_(bytes), limits_(limits), memory_budget_(64 * bytes.size() + (16u << 20)) {}

  std::unique_ptr<Graph> Run() {
    graph_ = std::make_unique<Graph>();
    // Names and strings of the graph are views of its own copy of the stream.
    bytes_ = graph_->Keep(bytes_);
    // Only room is reserved; the table stays empty until ids are registered.
    dense_.reserve(bytes_.size() / 8 + 1);
    if (Byte() != Record::kHeader) Fail("the stream does not begin with a header record");
    std::int32_t root_id = Int32();
    // This header field is not used, but it has to be read to reach the version numbers.
    Int32();
    std::int32_t major = Int32();
    std::int32_t minor = Int32();
    if (major != 1 || minor != 0) Fail(fmt::format("unknown format version {}.{}", major, minor));
    while (true) {
      std::uint8_t kind = Byte();
      // Bytes after the end record are not looked at.
      if (kind == Record::kMessageEnd) break;
      ReadRecord(kind, 0);
    }
    // Must wait for the last record: only then are all ids known and all arrays at their final
    // size.
    Resolve();
    const Target* root = FindTarget(root_id);
    // A root that is an array or a string is refused too, since `Graph::root` can only point at an
    // object.
    if (!root || root->kind != Target::kObject) Fail("the root is not a class record");
    graph_->root = root->object;
    return std::move(graph_);
  }

 private:
  /// A value read from the stream, or a reference whose target may not be known yet.
  struct Item {
    Value value;
    // Zero means that `value` holds the result, which is why id 0 is refused for objects and
    // references alike.
    std::int32_t reference = 0;
  };

  // Reading primitives, each bounded by the bytes that are left.

  std::size_t Left() const { return bytes_.size() - at_; }

  void Need(std::size_t count) const {
    // Compares with what is left instead of adding to `at_`, so a huge count cannot wrap around
    // and pass.
    if (count > Left()) Fail("the stream ends inside a record");
  }

  std::uint8_t Byte() {
    Need(1);
    return bytes_[at_++];
  }

  template <typename T>
  T Raw() {
    // A copy rather than a cast, because values in the stream are not aligned.
    Need(sizeof(T));
    T value;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }

  std::int32_t Int32() { return Raw<std::int32_t>(); }

  std::int32_t Count(std::string_view what) {
    std::int32_t count = Int32();
    // Callers turn the count into an unsigned size, where a negative number would become enormous.
    if (count < 0) Fail(fmt::format("negative {}", what));
    return count;
  }

  /// A string of the stream, valid while the stream is.
  std::string_view StringView() {
    std::uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, with the top bit set on all but the
    // last byte: 0xAC 0x02 is 44 + 2 * 128 = 300. Five bytes at most are accepted.
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("string length too long");
      std::uint8_t part = Byte();
      length |= static_cast<std::uint32_t>(part & 0x7f) << shift;
      if (!(part & 0x80)) break;
    }
    Need(length);
    std::string_view text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text;
  }

  std::uint32_t Utf8() {
    std::uint8_t lead = Byte();
    // The lead byte tells how many bytes follow; 0x80 to 0xBF cannot start a character and gives
    // -1.
    int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (extra < 0) Fail("bad character value");
    // The shift leaves just the payload bits of the lead byte. For 0xC3 0xA9 the mask is 0x1f,
    // leaving 3, and 3 * 64 + 0x29 = 233, the code point of é.
    std::uint32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) code = (code << 6) | (Byte() & 0x3f);
    return code;
  }

  Primitive PrimitiveValue(PrimitiveType type) {
    Primitive value;
    // The type is set first and decides which union field is written; readers of the value must go
    // by it.
    value.type = type;
    switch (type) {
      case PrimitiveType::Boolean: value.integer = Byte() != 0; break;
      case PrimitiveType::Byte: value.integer = Byte(); break;
      case PrimitiveType::SByte:
        // A signed byte, widened with its sign.
        value.integer = static_cast<std::int8_t>(Byte());  // NOLINT(bugprone-signed-char-misuse)
        break;
      case PrimitiveType::Char: value.integer = Utf8(); break;
      case PrimitiveType::Decimal: value = Primitive::Decimal(StringView()); break;
      case PrimitiveType::Double: value.real = Raw<double>(); break;
      // Every float is exact as a double, so widening loses nothing.
      case PrimitiveType::Single: value.real = Raw<float>(); break;
      case PrimitiveType::Int16: value.integer = Raw<std::int16_t>(); break;
      case PrimitiveType::UInt16: value.integer = Raw<std::uint16_t>(); break;
      case PrimitiveType::Int32: value.integer = Raw<std::int32_t>(); break;
      case PrimitiveType::UInt32: value.integer = Raw<std::uint32_t>(); break;
      case PrimitiveType::Int64:
      // Kept as raw bits, so the largest unsigned value appears as -1 in `integer`.
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: value.integer = Raw<std::int64_t>(); break;
      default: Fail(fmt::format("bad primitive type {}", static_cast<int>(type)));
    }
    return value;
  }

  PrimitiveType PrimitiveKind() {
    std::uint8_t kind = Byte();
    // Null and String pass here as known kinds, but `PrimitiveValue` refuses to read a value of
    // either.
    bool known = kind >= 1 && kind <= 18 && kind != 4;
    if (!known) Fail(fmt::format("bad primitive type {}", kind));
    return static_cast<PrimitiveType>(kind);
  }

  TypeSpec TypeInfo(std::uint8_t kind) {
    // Checked before the cast, so the switch below meets only named kinds. Kinds without a case
    // carry no further bytes.
    if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
      Fail(fmt::format("bad member type {}", kind));
    TypeSpec type;
    type.kind = static_cast<BinaryType>(kind);
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: type.primitive = PrimitiveKind(); break;
      case BinaryType::SystemClass: type.class_name = StringView(); break;
      case BinaryType::Class:
        type.class_name = StringView();
        type.library = LibraryName(Int32());
        break;
      default: break;
    }
    return type;
  }

  std::string_view LibraryName(std::int32_t id) {
    auto found = libraries_.find(id);
    // A library has to be declared before the first record that names it.
    if (found == libraries_.end()) Fail(fmt::format("unknown library {}", id));
    return found->second;
  }

  // Records. `ReadRecord` reads one whose kind byte was just read and returns what it stands for
  // where a value is expected; libraries and nulls in runs are handled by their callers.

  Item ReadRecord(std::uint8_t kind, int depth) {
    // Bounds the recursion and so the stack: with the default limit, depth 64 is read and 65
    // fails.
    if (depth > limits_.max_depth) Fail("records nested too deeply");
    switch (kind) {
      case Record::kLibrary: {
        std::int32_t id = Int32();
        std::string_view name = StringView();
        if (!libraries_.emplace(id, name).second)
          Fail(fmt::format("library {} declared twice", id));
        return Item{};
      }
      case Record::kClassWithMembersAndTypes:
      case Record::kSystemClassWithMembersAndTypes: return ClassWithTypes(kind, depth);
      case Record::kClassWithId: {
        std::int32_t id = Int32();
        std::int32_t layout_id = Int32();
        auto layout = layouts_.find(layout_id);
        // A layout must come earlier in the stream than any record that reuses it. The reference
        // passed on stays valid while nested records add layouts, because an `unordered_map` does
        // not move its elements.
        if (layout == layouts_.end()) Fail(fmt::format("unknown class layout {}", layout_id));
        return ObjectBody(id, layout->second, depth);
      }
      case Record::kObjectString: {
        std::int32_t id = Int32();
        std::string_view text = StringView();
        // The id is noted even though the text is returned at once, as later references may name
        // the same string.
        Register(id).SetString(text);
        return Item{Value(text)};
      }
      case Record::kMemberPrimitiveTyped: return Item{PrimitiveValue(PrimitiveKind())};
      case Record::kMemberReference: {
        std::int32_t id = Int32();
        if (id == 0) Fail("reference to object 0");
        // Only the id is passed up; `Place` decides where it has to be filled in.
        return Item{{}, id};
      }
      case Record::kObjectNull: return Item{};
      case Record::kBinaryArray: return BinaryArray(depth);
      case Record::kArraySinglePrimitive: return SinglePrimitiveArray();
      case Record::kArraySingleObject: return SingleArray(TypeSpec::Object(), depth);
      case Record::kArraySingleString: return SingleArray(TypeSpec::String(), depth);
      default: Fail(fmt::format("unsupported record type {}", kind));
    }
  }

  /// Writers number objects from 1, so ids up to the stream's length are kept in a table and
  /// only others in a map.
  Target& Register(std::int32_t id) {
    if (id > 0 && static_cast<std::size_t>(id) <= bytes_.size()) {
      if (static_cast<std::size_t>(id) >= dense_.size())
        dense_.resize(std::max<std::size_t>(id + 1, dense_.size() * 2));
      Target& target = dense_[id];
      if (target.kind != Target::kFree) Fail(fmt::format("object id {} is not unique", id));
      target.kind = Target::kReserved;
      return target;
    }
    auto [entry, added] = sparse_.try_emplace(id);
    if (id == 0 || !added) Fail(fmt::format("object id {} is not unique", id));
    entry->second.kind = Target::kReserved;
    return entry->second;
  }

  const Target* FindTarget(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) < dense_.size())
      return dense_[id].kind != Target::kFree ? &dense_[id] : nullptr;
    auto found = sparse_.find(id);
    return found == sparse_.end() ? nullptr : &found->second;
  }

  Item ClassWithTypes(std::uint8_t kind, int depth) {
    std::int32_t id = Int32();
    Layout layout;
    layout.class_name = StringView();
    std::int32_t count = Count("member count");
    // Each member costs at least a name length and a type byte.
    Need(static_cast<std::size_t>(count) * 2);
    layout.names.reserve(count);
    for (std::int32_t i = 0; i < count; ++i) layout.names.push_back(StringView());
    std::vector<std::uint8_t> kinds(count);
    // The stream holds all names, then all type bytes, then the details of those types that need
    // them, so three passes are required and their order is fixed.
    for (auto& each : kinds) each = Byte();
    layout.types.reserve(count);
    for (auto each : kinds) layout.types.push_back(TypeInfo(each));
    // A system class has no library field, and its empty library marks it as one of the runtime's
    // own.
    if (kind == Record::kClassWithMembersAndTypes) layout.library = LibraryName(Int32());
    // The layout goes under the object's own id, and before the body is read, so that a nested
    // object of the same class can already refer to it.
    auto [stored, inserted] = layouts_.emplace(id, std::move(layout));
    if (!inserted) Fail(fmt::format("class layout {} declared twice", id));
    return ObjectBody(id, stored->second, depth);
  }

  Item ObjectBody(std::int32_t id, const Layout& layout, int depth) {
    // Registered and set before the members are read: nested records register ids of their own,
    // which may move `target`.
    Target& target = Register(id);
    // Charged before anything is allocated. A short record can reuse a layout with many members,
    // so the bytes read say little about the cost.
    Charge(sizeof(Object) + layout.names.size() * sizeof(Member));
    Object* object = graph_->NewObject(layout.class_name, layout.library);
    target.SetObject(object);
    object->members.reserve(layout.names.size());
    // A class record met where a value is expected is a structure written in place.
    object->by_value = depth > 0;
    for (std::size_t i = 0; i < layout.names.size(); ++i) {
      const TypeSpec& type = layout.types[i];
      // A primitive member is stored bare, with no record kind in front; any other member is a
      // full record one level deeper.
      Item item = type.kind == BinaryType::Primitive ? Item{PrimitiveValue(type.primitive)}
                                                     : NextValue(depth + 1);
      // The member is added empty first, because `Place` needs the slot to exist. If the item is a
      // reference, it stays null until `Resolve()`.
      object->members.push_back(Member{layout.names[i], type, {}});
      Place(object, nullptr, i, item);
    }
    return Item{Value(object)};
  }

  /// The next value record, past any library records in front of it.
  Item NextValue(int depth) {
    while (true) {
      std::uint8_t kind = Byte();
      if (kind == Record::kLibrary) {
        ReadRecord(kind, depth);
        continue;
      }
      // An object's member takes exactly one value, so a run that stands for several has no
      // meaning here.
      if (kind == Record::kObjectNullMultiple || kind == Record::kObjectNullMultiple256)
        Fail("a run of nulls outside an array");
      if (kind == Record::kMessageEnd || kind == Record::kHeader) Fail("a value is missing");
      return ReadRecord(kind, depth);
    }
  }

  // Stores a known value at once and puts a reference on the list for `Resolve()`. Each reference
  // is charged, as it takes memory outside the graph.
  void Place(Object* object, Array* array, std::size_t index, Item item) {
    if (item.reference != 0) {
      Charge(sizeof(Fixup));
      fixups_.push_back({object, array, index, item.reference});
      return;
    }
    Slot({object, array, index, 0}) = item.value;
  }

  static Value& Slot(const Fixup& where) {
    return where.object ? where.object->members[where.index].value
                        : where.array->elements[where.index];
  }

  void Budget(std::size_t length) {
    // `elements_` never exceeds the limit, so the subtraction cannot wrap. The count covers all
    // arrays of the stream together, not each alone.
    if (length > limits_.max_elements - elements_)
      Fail(fmt::format("arrays hold more than {} elements", limits_.max_elements));
    elements_ += length;
    Charge(length * sizeof(Value));
  }

  /// Counts what the graph costs in memory. A layout can be reused by short records and a string
  /// referenced many times, so the cost is bounded apart from the length of the stream.
  void Charge(std::size_t cost) {
    if (cost > memory_budget_) Fail("the graph would take too much memory");
    memory_budget_ -= cost;
  }

  Item SinglePrimitiveArray() {
    std::int32_t id = Int32();
    std::int32_t length = Count("array length");
    PrimitiveType type = PrimitiveKind();
    if (type == PrimitiveType::Null || type == PrimitiveType::String)
      Fail("bad primitive array type");
    // Every primitive takes at least one byte.
    Need(static_cast<std::size_t>(length));
    Budget(length);
    Array* array = graph_->NewArray(TypeSpec::Primitive(type));
    Register(id).SetArray(array);
    array->elements.reserve(length);
    for (std::int32_t i = 0; i < length; ++i) array->elements.emplace_back(PrimitiveValue(type));
    return Item{Value(array)};
  }

  Item SingleArray(TypeSpec element, int depth) {
    std::int32_t id = Int32();
    std::int32_t length = Count("array length");
    return ArrayBody(id, length, element, depth);
  }

  Item BinaryArray(int depth) {
    std::int32_t id = Int32();
    std::uint8_t shape = Byte();
    std::int32_t rank = Int32();
    // One dimension means that exactly one length follows; other shapes would need fields that are
    // not read here.
    if ((shape != Record::kSingle && shape != Record::kJagged) || rank != 1)
      Fail("only one-dimensional arrays are read");
    std::int32_t length = Count("array length");
    TypeSpec element = TypeInfo(Byte());
    // Primitive elements follow each other without record kinds, so they cannot go through
    // `ArrayBody`.
    if (element.kind == BinaryType::Primitive) {
      Need(static_cast<std::size_t>(length));
      Budget(length);
      Array* array = graph_->NewArray(element);
      Register(id).SetArray(array);
      array->elements.reserve(length);
      for (std::int32_t i = 0; i < length; ++i)
        array->elements.emplace_back(PrimitiveValue(element.primitive));
      return Item{Value(array)};
    }
    return ArrayBody(id, length, element, depth);
  }

  Item ArrayBody(std::int32_t id, std::int32_t length, TypeSpec element, int depth) {
    // The declared length is charged in full up front, even though the storage grows step by step.
    Budget(length);
    Array* array = graph_->NewArray(element);
    Register(id).SetArray(array);
    // Runs of nulls let a short stream declare many elements, so the array grows as it is read.
    std::size_t size = static_cast<std::size_t>(length);
    while (array->elements.size() < size) {
      std::uint8_t kind = Byte();
      if (kind == Record::kObjectNullMultiple || kind == Record::kObjectNullMultiple256) {
        std::size_t nulls = kind == Record::kObjectNullMultiple256 ? Byte() : Count("null run");
        // With two of five elements read, a run of three fills the array and a run of four fails.
        if (nulls > size - array->elements.size()) Fail("a run of nulls overruns its array");
        // The new elements are default values, which are null.
        array->elements.resize(array->elements.size() + nulls);
        continue;
      }
      if (kind == Record::kLibrary) {
        ReadRecord(kind, depth);
        continue;
      }
      if (kind == Record::kMessageEnd || kind == Record::kHeader) Fail("an array ends early");
      Item item = ReadRecord(kind, depth + 1);
      // The slot is added after the record was read and before `Place` writes to it or notes its
      // index.
      array->elements.emplace_back();
      Place(nullptr, array, array->elements.size() - 1, item);
    }
    return Item{Value(array)};
  }

  void Resolve() {
    for (const Fixup& fixup : fixups_) {
      // Safe to hold now, since no member or element list grows any more.
      Value& slot = Slot(fixup);
      const Target* found = FindTarget(fixup.id);
      if (!found) Fail(fmt::format("reference to unknown object {}", fixup.id));
      const Target& target = *found;
      switch (target.kind) {
        case Target::kObject: slot = Value(target.object); break;
        case Target::kArray: slot = Value(target.array); break;
        // The slot becomes a view of the stream's text, so many references to one string share the
        // same bytes.
        case Target::kString: slot = Value(std::string_view(target.text, target.text_size)); break;
        default: break;
      }
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  const Limits& limits_;
  std::size_t elements_ = 0;
  std::size_t memory_budget_;
  std::unique_ptr<Graph> graph_;
  std::unordered_map<std::int32_t, std::string_view> libraries_;
  std::unordered_map<std::int32_t, Layout> layouts_;
  std::vector<Target> dense_;
  std::unordered_map<std::int32_t, Target> sparse_;
  std::vector<Fixup> fixups_;
};

}  // namespace

// The graph keeps its own copy of the stream, so `bytes` may go away after the call. `error` may
// be null and is written only on failure.
std::unique_ptr<Graph> Read(std::span<const std::uint8_t> bytes, std::string* error,
                            const Limits& limits) {
  try {
    return Reader(bytes, limits).Run();
  } catch (const Malformed& malformed) {
    if (error) *error = malformed.reason;
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported like a malformed stream; the partly built graph is
    // released with the reader.
    if (error) *error = "out of memory";
  }
  return nullptr;
}

}  // namespace Engine::Nrbf
