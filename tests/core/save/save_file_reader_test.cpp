/*
 * Parses a save's bytes into a table of records keyed by id, then checks that table by class and
 * member name. SaveGraph loads the file and runs Reader::ReadAll in its constructor, so the
 * lookups work on a finished table. Inside Reader one cursor moves through the bytes while
 * ReadRecord and ReadValue call each other for nested records, and class layouts are kept by id
 * because later records refer back to them. The two tests run ExpectSaveLayout first, one on a
 * save just written by SaveSystem and one on a stored file, and then compare individual values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/save/save_system.h"
#include "sample_save.h"
#include "save_fixture.h"

// The save files, read back by a reader of their binary format written from the format's own
// record layouts and nothing of the game's: it shares no code with the game's reader or writer, so
// a mistake made in both of those the same way still shows here.
namespace {

/// A member value or array element: a primitive, a null, or a reference to a record by id (every
/// record that is not a primitive, strings and embedded structures included, gets an id).
struct Value {
  // Null comes first and is the default, so a plain Value{} stands for a null; ReadElements fills
  // runs of nulls with it.
  enum class Kind { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  int primitive = 0;  // the primitive type code
  // Holds booleans, both integer widths and the raw 64 bits of a date-time; a single goes into
  // real instead, and the field not used stays 0.
  std::int64_t integer = 0;
  double real = 0;
  // The key into Reader::records, meaningful only when kind is Reference.
  int id = 0;
};

/// One record of the graph: a class with named members, an array, or a string.
struct Record {
  std::string class_name;
  std::int32_t library = 0;
  std::vector<std::string> names;
  // Runs parallel to names and members, index for index; it stays empty for arrays and strings.
  std::vector<int> member_kinds;  // the binary type code of each member
  std::vector<Value> members;
  std::vector<Value> elements;
  bool is_array = false;
  bool is_string = false;
  std::string text;
};

// Thrown both for bytes that break the format and for lookups that find nothing. No code here
// catches it, so it ends the running test as a failure.
class FormatError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The format's record type codes.
enum RecordType : std::uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  // Codes 2 and 3, the class records that carry no member types, have no case in ReadRecord and
  // end in its default throw.
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kNullMultiple256 = 13,
  kNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

/// The format's member type codes.
enum BinaryType : int {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

/// The primitive type codes the save uses.
enum Primitive : int { kBoolean = 1, kInt32 = 8, kInt64 = 9, kSingle = 11, kDateTime = 13 };

// Meant for one pass: ReadAll starts at the cursor's initial position and leaves it at the end of
// the bytes, after which the public tables can be queried.
class Reader {
 public:
  explicit Reader(std::string bytes) : bytes_(std::move(bytes)) {}

  void ReadAll() {
    if (Byte() != kHeader) throw FormatError("no header record");
    // Only remembered here. The root record itself turns up later in the stream, so the id is
    // resolved by SaveGraph::Root once reading is done.
    root_id = Int32();
    Int32();  // header id
    // Both numbers are consumed only if the first one matches; that does no harm, since a mismatch
    // throws and reading stops there.
    if (Int32() != 1 || Int32() != 0) throw FormatError("not version 1.0");
    while (true) {
      // The type byte is consumed here and handed on, so ReadRecord starts at the byte after it.
      // Nested records are consumed by the record that holds them, and this loop meets only the
      // top-level ones.
      const std::uint8_t type = Byte();
      if (type == kMessageEnd) break;
      ReadRecord(type);
    }
    if (at_ != bytes_.size()) throw FormatError("bytes after the end record");
  }

  int root_id = 0;
  // A std::map keeps references to its entries valid while others are inserted. ReadRecord depends
  // on this: it holds a Record by reference while ReadMembers adds nested records to the same
  // table. A vector here would leave that reference dangling.
  std::map<int, Record> records;
  std::map<int, std::string> libraries;

 private:
  // What a class record says about its members, apart from their values. After ReadMemberTypes,
  // names, kinds and primitives have the same length and share one index.
  struct Layout {
    std::string name;
    std::int32_t library = 0;
    std::vector<std::string> names;
    std::vector<int> kinds;
    std::vector<int> primitives;  // for primitive members and primitive arrays
  };

  std::uint8_t Byte() {
    if (at_ >= bytes_.size()) throw FormatError("truncated");
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  // Copies the bytes in the machine's own order, so the little-endian values of the format come
  // out right only on a little-endian machine. The cursor cannot pass the end of the bytes, which
  // keeps the subtraction in the check from wrapping; memcpy avoids an unaligned read.
  template <typename T>
  T Fixed() {
    if (bytes_.size() - at_ < sizeof(T)) throw FormatError("truncated");
    T value;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }
  std::int32_t Int32() { return Fixed<std::int32_t>(); }
  // The high bit of a byte says that another group follows. The bytes 0x96 0x01, for example, give
  // 0x16 | (1 << 7) = 22 + 128 = 150 characters.
  std::string Text() {
    // The length comes in 7-bit groups, lowest first, at most five of them.
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Shifts of 0, 7, 14, 21 and 28 are accepted; a sixth group would shift by 35, more than the
      // 32-bit length has room for.
      if (shift > 28) throw FormatError("overlong length");
      const std::uint8_t part = Byte();
      length |= static_cast<std::uint32_t>(part & 0x7f) << shift;
      if (!(part & 0x80)) break;
    }
    // Compares with what is left rather than adding the length to the cursor, so a huge length
    // cannot overflow the check.
    if (bytes_.size() - at_ < length) throw FormatError("truncated text");
    std::string text = bytes_.substr(at_, length);
    at_ += length;
    return text;
  }

  // An unknown type has to throw, because its width is unknown and the cursor could not be moved
  // to the next value. A date-time is kept with its two kind bits still in place, so a caller that
  // wants ticks must mask them off.
  Value PrimitiveValue(int type) {
    Value value{Value::Kind::Primitive, type};
    switch (type) {
      case kBoolean: value.integer = Byte(); break;
      case kInt32: value.integer = Int32(); break;
      case kInt64:
      case kDateTime: value.integer = Fixed<std::int64_t>(); break;
      case kSingle: value.real = Fixed<float>(); break;
      default: throw FormatError("primitive type " + std::to_string(type));
    }
    return value;
  }

  // Reads the part shared by both class records that define a layout. The record's id is left in
  // pending_id_, which the next nested class definition overwrites, so the caller must copy it
  // before it reads any member values.
  Layout ReadClassInfo() {
    Layout layout;
    pending_id_ = Int32();
    layout.name = Text();
    const std::int32_t count = Int32();
    // Bounds the count before the loop, so a damaged number is refused here instead of being
    // followed name by name.
    if (count < 0 || count > 1000) throw FormatError("member count");
    for (int i = 0; i < count; ++i) layout.names.push_back(Text());
    return layout;
  }
  // Takes two passes because the stream lists the kind bytes of the whole class first and the
  // extra details afterwards. An Int32 member followed by a class member is stored as 0, 4, then 8
  // for the first, then a class name and library id for the second.
  void ReadMemberTypes(Layout& layout) {
    for (std::size_t i = 0; i < layout.names.size(); ++i) layout.kinds.push_back(Byte());
    // Sized before the second pass, which writes through a pointer to each entry. Members that are
    // not primitive keep 0, a code PrimitiveValue refuses.
    layout.primitives.assign(layout.names.size(), 0);
    for (std::size_t i = 0; i < layout.names.size(); ++i)
      ReadTypeInfo(layout.kinds[i], &layout.primitives[i]);
  }
  // Class names and library ids are read and dropped: nothing here needs them, but the cursor has
  // to move past them or the following member would be misread. The string and object kinds have
  // no details, so no bytes are consumed for them.
  void ReadTypeInfo(int kind, int* primitive) {
    switch (kind) {
      case kPrimitive:
      case kPrimitiveArray: *primitive = Byte(); break;
      case kSystemClass: Text(); break;
      case kClass:
        Text();
        Int32();
        break;
      case kString:
      case kObject:
      case kObjectArray:
      case kStringArray: break;
      default: throw FormatError("member type " + std::to_string(kind));
    }
  }

  /// Reads a value where a record is expected: a member or an element.
  Value ReadValue() {
    std::uint8_t type = Byte();
    // A library record may come first, wherever a record of its classes is about to follow.
    while (type == kLibrary) {
      // Fills the libraries table only. The returned 0 is ignored, since a library is not a value,
      // and the next type byte is then tried in its place.
      ReadRecord(type);
      type = Byte();
    }
    switch (type) {
      case kObjectNull: return {};
      case kMemberReference: return {Value::Kind::Reference, 0, 0, 0, Int32()};
      case kMemberPrimitiveTyped: return PrimitiveValue(Byte());
      // One such record fills several slots, which a single member cannot take. ReadElements
      // handles these runs itself before it calls here.
      case kNullMultiple256:
      case kNullMultiple: throw FormatError("a run of nulls outside an array");
      // A record written in place is stored in the table and returned as a reference, just like
      // kMemberReference, so callers need not know which form the file used.
      default: return {Value::Kind::Reference, 0, 0, 0, ReadRecord(type)};
    }
  }

  // Values follow in layout order with no names between them. A primitive member is stored as bare
  // bytes without a type byte, while any other member starts with a record type; mixing up the two
  // would shift everything after it.
  void ReadMembers(Record& record, const Layout& layout) {
    record.class_name = layout.name;
    record.library = layout.library;
    record.names = layout.names;
    record.member_kinds = layout.kinds;
    for (std::size_t i = 0; i < layout.names.size(); ++i) {
      if (layout.kinds[i] == kPrimitive) {
        record.members.push_back(PrimitiveValue(layout.primitives[i]));
      } else {
        record.members.push_back(ReadValue());
      }
    }
  }

  void ReadElements(Record& record, std::int32_t length, int kind, int primitive) {
    // The length comes from the file, so it is capped at the file's own byte count; without this a
    // short null run record could demand an enormous array.
    if (length < 0 || length > static_cast<std::int32_t>(bytes_.size()))
      throw FormatError("length");
    record.is_array = true;
    while (static_cast<std::int32_t>(record.elements.size()) < length) {
      if (kind == kPrimitive || kind == kPrimitiveArray) {
        record.elements.push_back(PrimitiveValue(primitive));
        continue;
      }
      const std::uint8_t type = Byte();
      if (type == kNullMultiple256 || type == kNullMultiple) {
        // A run counts as that many elements. In an array of 11, for example, one record, a run of
        // 9 and one more record make 1 + 9 + 1 = 11. A run longer than the remaining slots is
        // refused.
        const std::int32_t nulls = type == kNullMultiple256 ? Byte() : Int32();
        if (nulls < 0 || nulls > length - static_cast<std::int32_t>(record.elements.size()))
          throw FormatError("null run");
        record.elements.insert(record.elements.end(), nulls, Value{});
        continue;
      }
      // Steps back over the type byte just looked at, because ReadValue reads it again itself.
      at_ -= 1;
      record.elements.push_back(ReadValue());
    }
  }

  /// Reads the record of that type; returns its id (0 for records without one).
  int ReadRecord(std::uint8_t type) {
    // The caller has already consumed the type byte. Each record is entered in the table under its
    // id before its contents are read.
    switch (type) {
      case kLibrary: {
        const std::int32_t id = Int32();
        libraries[id] = Text();
        return 0;
      }
      case kClassWithMembersAndTypes:
      case kSystemClassWithMembersAndTypes: {
        Layout layout = ReadClassInfo();
        // Copied now because ReadMembers may reach a nested class definition, which replaces
        // pending_id_.
        const int id = pending_id_;
        ReadMemberTypes(layout);
        // The library id sits between the member types and the values, and only in this form of
        // the record. System classes keep library 0.
        if (type == kClassWithMembersAndTypes) layout.library = Int32();
        layouts_[id] = layout;
        Record& record = records[id];
        ReadMembers(record, layout);
        return id;
      }
      // Gives only its own id and the id of an earlier record with the same layout, followed by
      // the values. A second colonist, for instance, can point at the first one and need not
      // repeat the member names.
      case kClassWithId: {
        const int id = Int32();
        const std::int32_t metadata = Int32();
        auto known = layouts_.find(metadata);
        if (known == layouts_.end()) throw FormatError("unknown layout");
        // Taken as a copy, so a nested record that stores a layout under the same id cannot change
        // the one being read.
        const Layout layout = known->second;
        ReadMembers(records[id], layout);
        return id;
      }
      case kObjectString: {
        const int id = Int32();
        Record& record = records[id];
        record.is_string = true;
        record.text = Text();
        return id;
      }
      case kBinaryArray: {
        const int id = Int32();
        // Array type 0 with rank 1 has no lower bounds in the stream, so the length and the
        // element type follow directly.
        if (Byte() != 0) throw FormatError("only single arrays are expected");
        if (Int32() != 1) throw FormatError("rank");
        const std::int32_t length = Int32();
        const int kind = Byte();
        int primitive = 0;
        ReadTypeInfo(kind, &primitive);
        ReadElements(records[id], length, kind, primitive);
        return id;
      }
      case kArraySingleObject:
      case kArraySingleString: {
        const int id = Int32();
        const std::int32_t length = Int32();
        // Strings are records too, so both array forms can be read as kObject, which sends each
        // element through ReadValue.
        ReadElements(records[id], length, kObject, 0);
        return id;
      }
      case kArraySinglePrimitive: {
        const int id = Int32();
        const std::int32_t length = Int32();
        // Stated once for the whole array, after the length; the elements follow as bare values.
        const int primitive = Byte();
        ReadElements(records[id], length, kPrimitive, primitive);
        return id;
      }
      default: throw FormatError("record type " + std::to_string(type));
    }
  }

  std::string bytes_;
  // Index of the next unread byte; it may equal the size of the bytes but not exceed it.
  std::size_t at_ = 0;
  int pending_id_ = 0;
  std::map<int, Layout> layouts_;
};

/// The graph read from a file, with lookups by member name.
class SaveGraph {
 public:
  // Throws if the file cannot be opened or parsed, so a SaveGraph that exists has been read to its
  // end record.
  explicit SaveGraph(const std::string& path) : reader_(ReadFile(path)) { reader_.ReadAll(); }

  const Record& Root() const { return At(reader_.root_id); }
  // The reference points into reader_ and is good for as long as the graph. A null value carries
  // id 0, so following one without checking its kind throws unless a record has that id.
  const Record& At(int id) const {
    auto found = reader_.records.find(id);
    if (found == reader_.records.end())
      throw FormatError("dangling reference " + std::to_string(id));
    return found->second;
  }
  // Throws on a missing name instead of returning a null, which keeps an absent member distinct
  // from one stored as null.
  const Value& Member(const Record& record, const std::string& name) const {
    for (std::size_t i = 0; i < record.names.size(); ++i) {
      if (record.names[i] == name) return record.members[i];
    }
    throw FormatError(record.class_name + " has no member " + name);
  }
  const Record& Child(const Record& record, const std::string& name) const {
    const Value& value = Member(record, name);
    if (value.kind != Value::Kind::Reference) throw FormatError(name + " is not a record");
    return At(value.id);
  }
  std::string TextOf(const Value& value) const {
    // Gives a null a visible text, so a comparison fails with a readable message and is not
    // mistaken for an empty string.
    if (value.kind == Value::Kind::Null) return "(null)";
    const Record& record = At(value.id);
    if (!record.is_string) throw FormatError("not a string");
    return record.text;
  }
  std::string Library(const Record& record) const {
    auto found = reader_.libraries.find(record.library);
    // System classes have library 0, which normally has no entry, and so yield an empty text.
    return found == reader_.libraries.end() ? "" : found->second;
  }
  /// The key/value pairs of a serialised map, in file order.
  std::vector<std::pair<Value, Value>> Pairs(const Record& map) const {
    std::vector<std::pair<Value, Value>> pairs;
    // A map that never held anything has no pairs member at all.
    if (std::find(map.names.begin(), map.names.end(), "KeyValuePairs") == map.names.end())
      return pairs;
    const Value& stored = Member(map, "KeyValuePairs");
    // Each element is a record of its own with the members key and value. The values are copied
    // into the result, but their ids still have to be looked up in this graph.
    for (const Value& element : At(stored.id).elements) {
      const Record& pair = At(element.id);
      pairs.emplace_back(Member(pair, "key"), Member(pair, "value"));
    }
    return pairs;
  }
  /// Every reference anywhere in the graph leads to a record.
  void CheckReferences() const {
    // Has to wait until the whole file is read, since a reference may come before its record. A
    // dangling one shows as the FormatError thrown by At, not as a failed expectation.
    for (const auto& [id, record] : reader_.records) {
      for (const auto* list : {&record.members, &record.elements}) {
        for (const Value& value : *list) {
          if (value.kind == Value::Kind::Reference) At(value.id);
        }
      }
    }
  }

 private:
  static std::string ReadFile(const std::string& path) {
    // Binary mode matters: translated line ends would change the bytes, and with them the lengths
    // and positions.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw FormatError("cannot open " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  Reader reader_;
};

// Compared with the root's names as a whole, so the order counts as well as the spelling: a member
// added, dropped, renamed or moved in the save class fails the check until this list matches.
const std::vector<std::string> kSaveDataMembers = {
    "filename",
    "version",
    "last_save",
    "camera_pos",
    "camera_rot",
    "current_scene",
    "start_city_id",
    "world_seed",
    "day",
    "day_time",
    "play_time",
    "master_volume",
    "music_volume",
    "sfx_volume",
    "first_play",
    "has_finished_guide",
    "lastTechADDate",
    "viewedTechADTimes",
    "viewed2TimeSpeedADTime",
    "viewed4TimeSpeedADTime",
    "tech_slots_unlocked",
    "event_data",
    "quest_data",
    "unique_ints",
    "unique_floats",
    "unique_strings",
    "removed_ids",
    "hidden_ids",
    "spawned_objects",
    "characters",
    "colonists",
    "soldiers",
    "npcs",
    "zones",
    "buildings",
    "items",
    "inventories",
    "barrack_inventories",
    "attributes",
    "tech_progress",
    "tech_completed",
    "citys",
    "item_equips",
    "techRandom",
};

// Checked in this order against every colonist in the file, including those whose layout comes
// from an earlier record.
const std::vector<std::string> kColonistMembers = {
    "id",     "scene", "spawned", "skin",   "nameZh",     "nameEn", "action",
    "target", "work",  "tpos",    "growth", "attributes", "xps",    "disabled_actions",
};

/// What every save holds, whatever was played: the root record and its members as the format
/// lays them out, with their member types.
void ExpectSaveLayout(const SaveGraph& graph) {
  const Record& root = graph.Root();
  EXPECT_EQ(root.class_name, "Vessaro.SaveData");
  EXPECT_FALSE(graph.Library(root).empty()) << "a class record names its library";
  EXPECT_EQ(root.names, kSaveDataMembers);
  // An ASSERT leaves only this function; the calling test carries on with its own checks.
  ASSERT_EQ(root.member_kinds.size(), kSaveDataMembers.size());
  // Numbers and flags are primitives of their own width; the date is the format's date-time.
  const std::map<std::string, int> primitives = {
      {"world_seed", kInt32},        {"day", kInt32},
      {"day_time", kSingle},         {"play_time", kSingle},
      {"first_play", kBoolean},      {"last_save", kDateTime},
      {"viewedTechADTimes", kInt32}, {"viewed4TimeSpeedADTime", kSingle},
  };
  // Checks the stored type code and not the number, so a value written in the wrong width fails
  // even where the number looks right.
  for (const auto& [name, type] : primitives) {
    const Value& value = graph.Member(root, name);
    EXPECT_EQ(value.kind, Value::Kind::Primitive) << name;
    EXPECT_EQ(value.primitive, type) << name;
  }
  const Record& position = graph.Child(root, "camera_pos");
  EXPECT_EQ(position.class_name, "Vessaro.Vector3Data");
  EXPECT_EQ(position.names, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(graph.Child(root, "camera_rot").names, (std::vector<std::string>{"x", "y", "z", "w"}));
  EXPECT_EQ(graph.Child(root, "event_data").class_name, "Vessaro.Events.SaveEventData");
  EXPECT_EQ(graph.Child(root, "quest_data").class_name, "Vessaro.SaveQuestData");
  const Record& colonists = graph.Child(root, "colonists");
  // rfind with position 0 can match only at the start, so 0 means the name begins with this
  // prefix. The rest of the name, which spells out the type arguments, is left unchecked.
  EXPECT_EQ(colonists.class_name.rfind("System.Collections.Generic.Dictionary`2[[System.String", 0),
            0u)
      << colonists.class_name;
  for (const auto& [key, value] : graph.Pairs(colonists)) {
    const Record& colonist = graph.At(value.id);
    EXPECT_EQ(colonist.class_name, "Vessaro.SaveColonistData");
    EXPECT_EQ(colonist.names, kColonistMembers);
  }
  EXPECT_EQ(graph.At(graph.Member(root, "item_equips").id).elements.size(), 11u);
  EXPECT_EQ(graph.At(graph.Member(root, "techRandom").id).elements.size(), 7u);
  graph.CheckReferences();
}

class IndependentReader : public SaveTest {};

TEST_F(IndependentReader, ReadsWhatTheGameWritesAsTheFormatLaysItOut) {
  // Has to succeed first, as the graph below opens the file this call writes in the fixture's
  // folder.
  ASSERT_TRUE(Vessaro::SaveSystem::SaveFile("check", MakeSampleSave(3, 2, 6)));
  const SaveGraph graph(SavePath("check"));
  ExpectSaveLayout(graph);

  const Record& root = graph.Root();
  EXPECT_EQ(graph.TextOf(graph.Member(root, "filename")), "day3");
  EXPECT_EQ(graph.TextOf(graph.Member(root, "current_scene")), "Baghdad");
  EXPECT_EQ(graph.Member(root, "day").integer, 3);
  EXPECT_FLOAT_EQ(static_cast<float>(graph.Member(root, "play_time").real), 905.75f);
  EXPECT_EQ(graph.Member(root, "last_save").integer & 0x3fffffffffffffff, 639000000000000000)
      << "ticks below the two bits of the date's kind";
  EXPECT_FLOAT_EQ(static_cast<float>(graph.Member(graph.Child(root, "camera_pos"), "z").real),
                  -40.25f);

  const auto colonists = graph.Pairs(graph.Child(root, "colonists"));
  ASSERT_EQ(colonists.size(), 3u);
  // Pairs keeps file order, so index 1 is the second colonist written.
  EXPECT_EQ(graph.TextOf(colonists[1].first), "C00000001x");
  const Record& colonist = graph.At(colonists[1].second.id);
  EXPECT_EQ(graph.TextOf(graph.Member(colonist, "nameEn")), "Ali 1");
  // The need keys are the enumeration's integer values, boxed.
  const auto needs = graph.Pairs(graph.Child(colonist, "attributes"));
  ASSERT_EQ(needs.size(), 5u);
  const Record& first_need = graph.At(needs[0].first.id);
  EXPECT_EQ(first_need.class_name, "Vessaro.AttributeType");
  EXPECT_EQ(graph.Member(first_need, "value__").integer, 2) << "Health";
  EXPECT_FLOAT_EQ(static_cast<float>(needs[0].second.real), 51);

  // A city's lists are lists of texts; a city without allies keeps an empty one.
  const auto cities = graph.Pairs(graph.Child(root, "citys"));
  ASSERT_EQ(cities.size(), 2u);
  const Record& rival = graph.At(cities[1].second.id);
  EXPECT_EQ(rival.class_name, "Vessaro.SaveCityData");
  const Record& war = graph.Child(rival, "waring");
  // The count is checked through _size because the array behind a list may be longer than the
  // list, with unused slots at its end.
  EXPECT_EQ(graph.Member(war, "_size").integer, 2);
  EXPECT_EQ(graph.TextOf(graph.At(graph.Member(war, "_items").id).elements[1]), "aleppo");
  EXPECT_EQ(graph.Member(graph.Child(rival, "allys"), "_size").integer, 0);

  // Empty slots are nulls; a filled one is a record of its own.
  const auto& equips = graph.At(graph.Member(root, "item_equips").id).elements;
  EXPECT_EQ(equips[1].kind, Value::Kind::Null);
  const Record& horse = graph.At(equips[10].id);
  EXPECT_EQ(horse.class_name, "Vessaro.SaveEquipItemData");
  EXPECT_EQ(graph.TextOf(graph.Member(horse, "equipId")), "arabian_horse");
  EXPECT_EQ(graph.Member(root, "start_city_id").kind, Value::Kind::Reference);
}

// Uses no fixture: it only reads a stored file and calls no game code, so no services or
// definitions are needed.
TEST(IndependentReaderOfTheKeptSave, ReadsDay3) {
  const SaveGraph graph(std::string(VESSARO_TEST_DATA) + "/day3.colony");
  ExpectSaveLayout(graph);
  const Record& root = graph.Root();
  EXPECT_EQ(graph.TextOf(graph.Member(root, "filename")), "day3");
  EXPECT_EQ(graph.Member(root, "day").integer, 3);
  // ExpectSaveLayout loops over the colonists and would pass with none, so this makes sure that
  // its checks on them really ran.
  EXPECT_FALSE(graph.Pairs(graph.Child(root, "colonists")).empty());
}

}  // namespace
