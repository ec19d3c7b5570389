/*
 * Turns an object graph into one byte string of binary records. The root is written first, and
 * every other object or array met as a reference is queued and written later, so a reference may
 * come before its target. Objects, arrays, strings, in-place structures and libraries all draw
 * their ids from one counter. A class layout is spelled out once per shape, and later objects of
 * that shape name the id of the one that carried it. The lookup tables hold pointers and views
 * into the graph, which must stay alive and unchanged until the write ends.
 */
#include <cstring>
#include <deque>
#include <unordered_map>

#include "engine/storage/nrbf.h"
#include "engine/storage/nrbf_records.h"

namespace Engine::Nrbf {
namespace {

// Names in a graph are mostly views of the same statics, so equal views are tested first.
bool SameText(std::string_view a, std::string_view b) {
  return (a.data() == b.data() && a.size() == b.size()) || a == b;
}

// One instance serves one Run: ids, known libraries and layouts are not reset afterwards, and a
// second stream would refer to records it does not hold.
class Writer {
 public:
  std::string Run(const Graph& graph) {
    // Without a root the result is an empty string, with neither header nor end record.
    if (!graph.root) return {};
    out_.reserve(std::size_t{64} * 1024);
    // Taking the root's id first gives it 1 and marks it as known, so a member pointing back at
    // the root becomes a plain reference and does not queue it again.
    std::int32_t root_id = IdFor(graph.root);
    Byte(Record::kHeader);
    Int32(root_id);
    Int32(-1);
    Int32(1);
    Int32(0);
    WriteObject(*graph.root, root_id);
    while (!queue_.empty()) {
      // Copied before the pop, since writing the entry can append to the queue. Its id exists
      // because Reference assigns one before queueing.
      Pending next = queue_.front();
      queue_.pop_front();
      if (next.object) {
        WriteObject(*next.object, ids_.at(next.object));
      } else {
        WriteArray(*next.array, ids_.at(next.array));
      }
    }
    Byte(Record::kMessageEnd);
    return std::move(out_);
  }

 private:
  // One of the two pointers is set, and it selects the writer in Run.
  struct Pending {
    const Object* object = nullptr;
    const Array* array = nullptr;
  };
  // Names the object whose record spelled out a layout, and keeps that object as the sample that
  // later ones are compared with.
  struct Metadata {
    std::int32_t id;
    const Object* first;
  };

  void Byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }

  // Copies the value's bytes as they lie in memory, so the output follows the host's byte order.
  template <typename T>
  void Raw(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out_.append(bytes, sizeof(T));
  }

  void Int32(std::int32_t value) { Raw(value); }

  // The byte length goes first, seven bits at a time from the low end, with the high bit meaning
  // that more follows: 300 becomes AC 02. The loop body runs before its test, so an empty text
  // still gets its single zero byte.
  void String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t low = length & 0x7f;
      length >>= 7;
      Byte(length ? (low | 0x80) : low);
    } while (length);
    out_.append(text);
  }

  // Encodes one code point in one to four bytes; 0x20AC, for example, becomes E2 82 AC.
  void Utf8(std::uint32_t code) {
    if (code < 0x80) {
      Byte(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
      Byte(0xc0 | (code >> 6));
      Byte(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
      Byte(0xe0 | (code >> 12));
      Byte(0x80 | ((code >> 6) & 0x3f));
      Byte(0x80 | (code & 0x3f));
    } else {
      Byte(0xf0 | ((code >> 18) & 0x07));
      Byte(0x80 | ((code >> 12) & 0x3f));
      Byte(0x80 | ((code >> 6) & 0x3f));
      Byte(0x80 | (code & 0x3f));
    }
  }

  // Converts the value to the declared type, because the reader sizes the bytes by that type
  // alone. A missing value is replaced by a default Primitive, which keeps the members after it in
  // place.
  void PrimitiveValue(PrimitiveType type, const Primitive* value) {
    static const Primitive zero{};
    if (!value) value = &zero;
    bool decimal = value->type == PrimitiveType::Decimal;
    std::int64_t integer = value->IsReal() ? RealToInteger(value->real)
                           : decimal       ? 0
                                           : value->integer;
    double real = value->IsReal() ? value->real : static_cast<double>(integer);
    switch (type) {
      case PrimitiveType::Boolean: Byte(integer != 0); break;
      case PrimitiveType::Byte:
      case PrimitiveType::SByte: Byte(static_cast<std::uint8_t>(integer)); break;
      // The mask keeps 21 bits, exactly what the four-byte form can carry.
      case PrimitiveType::Char: Utf8(static_cast<std::uint32_t>(integer) & 0x1fffff); break;
      case PrimitiveType::Decimal: String(decimal ? value->DecimalText() : "0"); break;
      case PrimitiveType::Double: Raw(real); break;
      case PrimitiveType::Single: Raw(RealToSingle(real)); break;
      case PrimitiveType::Int16:
      // Signed and unsigned types of one width share a case because only the low bits are kept: -1
      // gives FF FF for both.
      case PrimitiveType::UInt16: Raw(static_cast<std::uint16_t>(integer)); break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32: Raw(static_cast<std::uint32_t>(integer)); break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: Raw(integer); break;
      case PrimitiveType::Null:
      case PrimitiveType::String: break;
    }
  }

  void TypeKinds(const std::pmr::vector<Member>& members) {
    for (const Member& member : members) Byte(static_cast<std::uint8_t>(member.type.kind));
  }

  // Writes what the kind byte alone leaves open. Kinds that fall to the default add no bytes. For
  // a class the library must already be registered, or the lookup in LibraryId throws.
  void TypeInfo(const TypeSpec& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
      case BinaryType::SystemClass: String(type.class_name); break;
      case BinaryType::Class:
        String(type.class_name);
        Int32(LibraryId(type.library));
        break;
      default: break;
    }
  }

  std::int32_t LibraryId(std::string_view name) { return libraries_.at(name); }

  // Emits a whole library record the first time a name is seen, so it may only be called between
  // records, never halfway through one.
  void EnsureLibrary(std::string_view name) {
    if (name.empty() || SameText(name, last_library_)) return;
    last_library_ = name;
    if (libraries_.contains(name)) return;
    std::int32_t id = next_id_++;
    libraries_.emplace(name, id);
    Byte(Record::kLibrary);
    Int32(id);
    String(name);
  }

  std::int32_t IdFor(const void* target) {
    auto [found, inserted] = ids_.try_emplace(target, 0);
    if (inserted) found->second = next_id_++;
    return found->second;
  }

  static bool SameType(const TypeSpec& a, const TypeSpec& b) {
    return a.kind == b.kind && a.primitive == b.primitive && SameText(a.class_name, b.class_name) &&
           SameText(a.library, b.library);
  }

  // Member order counts, and class names are left to the caller. Types must match too, since an
  // object that reuses a layout writes its values without repeating them.
  static bool SameShape(const Object& a, const Object& b) {
    if (a.members.size() != b.members.size() || !SameText(a.library, b.library)) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
      if (!SameText(a.members[i].name, b.members[i].name) ||
          !SameType(a.members[i].type, b.members[i].type))
        return false;
    }
    return true;
  }

  /// The layout already written for an object of this shape, if any. Objects of one class tend
  /// to come in runs, so the last match is tried first.
  const Metadata* FindMetadata(const Object& object) {
    // The cache holds a list and an index instead of a pointer to the entry: push_back may move
    // the entries, while a rehash of the map leaves its lists where they are.
    if (last_list_) {
      const Metadata& last = (*last_list_)[last_index_];
      if (SameText(last.first->class_name, object.class_name) && SameShape(*last.first, object))
        return &last;
    }
    auto found = metadata_.find(object.class_name);
    if (found == metadata_.end()) return nullptr;
    // One class name can own several layouts, for instance when the same member holds differently
    // declared types in two objects.
    for (std::size_t i = 0; i < found->second.size(); ++i) {
      if (SameShape(*found->second[i].first, object)) {
        last_list_ = &found->second;
        last_index_ = i;
        return &found->second[i];
      }
    }
    return nullptr;
  }

  void WriteObject(const Object& object, std::int32_t id) {
    // Libraries go out ahead of the object, because its record refers to them by id and cannot be
    // interrupted once begun.
    EnsureLibrary(object.library);
    for (const Member& member : object.members) {
      if (member.type.kind == BinaryType::Class) EnsureLibrary(member.type.library);
    }
    if (const Metadata* known = FindMetadata(object)) {
      Byte(Record::kClassWithId);
      Int32(id);
      Int32(known->id);
    } else {
      bool system = object.library.empty();
      Byte(system ? Record::kSystemClassWithMembersAndTypes : Record::kClassWithMembersAndTypes);
      Int32(id);
      String(object.class_name);
      Int32(static_cast<std::int32_t>(object.members.size()));
      for (const Member& member : object.members) String(member.name);
      TypeKinds(object.members);
      // A second pass on purpose: all kind bytes come first, then the extra type data in the same
      // order.
      for (const Member& member : object.members) TypeInfo(member.type);
      if (!system) Int32(LibraryId(object.library));
      // Registered before the values are written, so a structure of the same shape nested among
      // them can already reuse this layout.
      metadata_[object.class_name].push_back({id, &object});
    }
    for (const Member& member : object.members) {
      // The layout has already declared the primitive's type, so the bare value suffices; other
      // members need a record that tells what they are.
      if (member.type.kind == BinaryType::Primitive) {
        PrimitiveValue(member.type.primitive, member.value.AsPrimitive());
      } else {
        ValueRecord(member.value);
      }
    }
  }

  void Reference(const void* target, Pending pending) {
    // Must be tested before IdFor, which inserts the target. Only the first sighting queues it, so
    // shared targets are written once and cycles come to an end.
    bool known = ids_.contains(target);
    std::int32_t id = IdFor(target);
    if (!known) queue_.push_back(pending);
    Byte(Record::kMemberReference);
    Int32(id);
  }

  void ValueRecord(const Value& value) {
    if (value.IsNull()) {
      Byte(Record::kObjectNull);
    } else if (const Primitive* primitive = value.AsPrimitive()) {
      Byte(Record::kMemberPrimitiveTyped);
      Byte(static_cast<std::uint8_t>(primitive->type));
      PrimitiveValue(primitive->type, primitive);
    } else if (const std::string_view* text = value.AsString()) {
      Byte(Record::kObjectString);
      // Each text takes a fresh id and is written in full, even when the same text appeared
      // before.
      Int32(next_id_++);
      String(*text);
    } else if (const Object* object = value.AsObject()) {
      if (object->by_value) {
        Inline(*object);
      } else {
        Reference(object, {object, nullptr});
      }
    } else if (const Array* array = value.AsArray()) {
      Reference(array, {nullptr, array});
    }
  }

  /// Writes a structure in place. A graph read from a file may hold a structure inside itself;
  /// met again while it is being written, it is referenced instead.
  void Inline(const Object& object) {
    for (const auto& [open, id] : inline_stack_) {
      if (open == &object) {
        Byte(Record::kMemberReference);
        Int32(id);
        return;
      }
    }
    // The id is not entered in ids_, so a structure reached twice in succession is written twice;
    // only one still open is referenced.
    std::int32_t id = next_id_++;
    inline_stack_.emplace_back(&object, id);
    WriteObject(object, id);
    inline_stack_.pop_back();
  }

  // Folds runs of nulls into one record: 3 nulls take two bytes and 300 take five. A count of 255
  // still fits the short form, and 256 needs the long one.
  void Elements(const std::pmr::vector<Value>& elements) {
    std::size_t i = 0;
    while (i < elements.size()) {
      if (!elements[i].IsNull()) {
        ValueRecord(elements[i++]);
        continue;
      }
      std::size_t nulls = 0;
      while (i < elements.size() && elements[i].IsNull()) ++nulls, ++i;
      if (nulls == 1) {
        Byte(Record::kObjectNull);
      } else if (nulls < 256) {
        Byte(Record::kObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(nulls));
      } else {
        Byte(Record::kObjectNullMultiple);
        Int32(static_cast<std::int32_t>(nulls));
      }
    }
  }

  void WriteArray(const Array& array, std::int32_t id) {
    auto length = static_cast<std::int32_t>(array.elements.size());
    switch (array.element.kind) {
      case BinaryType::Primitive:
        Byte(Record::kArraySinglePrimitive);
        Int32(id);
        Int32(length);
        Byte(static_cast<std::uint8_t>(array.element.primitive));
        // Elements follow without record bytes, so a null one cannot be marked and is written as
        // the default value.
        for (const Value& element : array.elements)
          PrimitiveValue(array.element.primitive, element.AsPrimitive());
        return;
      case BinaryType::String:
      case BinaryType::Object:
        Byte(array.element.kind == BinaryType::String ? Record::kArraySingleString
                                                      : Record::kArraySingleObject);
        Int32(id);
        Int32(length);
        Elements(array.elements);
        return;
      default:
        // As in WriteObject, the library record has to precede the array that names it.
        if (array.element.kind == BinaryType::Class) EnsureLibrary(array.element.library);
        Byte(Record::kBinaryArray);
        Int32(id);
        Byte(Record::kSingle);
        Int32(1);
        Int32(length);
        Byte(static_cast<std::uint8_t>(array.element.kind));
        TypeInfo(array.element);
        Elements(array.elements);
        return;
    }
  }

  std::string out_;
  std::int32_t next_id_ = 1;
  std::unordered_map<const void*, std::int32_t> ids_;
  std::unordered_map<std::string_view, std::int32_t> libraries_;
  std::unordered_map<std::string_view, std::vector<Metadata>> metadata_;
  std::deque<Pending> queue_;
  std::vector<std::pair<const Object*, std::int32_t>> inline_stack_;
  std::string_view last_library_;
  // Points into metadata_ and stays null until a lookup there first succeeds.
  std::vector<Metadata>* last_list_ = nullptr;
  std::size_t last_index_ = 0;
};

}  // namespace

std::string Write(const Graph& graph) { return Writer().Run(graph); }

}  // namespace Engine::Nrbf
