/*
 * Checks the reader and writer of the .NET binary object format from both sides. Graphs built
 * through the engine's types are written and read back, and the results are compared by value, by
 * pointer identity and by bytes. Streams put together by hand cover broken lengths, unknown ids,
 * endless nesting and a legal but unusual record order. Each broken one carries a piece of the
 * expected error text, so a rejection for the wrong reason fails too. The last tests cover date
 * and number conversions that need no stream.
 */
#include "engine/storage/nrbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Engine::Nrbf::Array;
using Engine::Nrbf::BinaryType;
using Engine::Nrbf::Graph;
using Engine::Nrbf::Object;
using Engine::Nrbf::Primitive;
using Engine::Nrbf::PrimitiveType;
using Engine::Nrbf::TypeSpec;
using Engine::Nrbf::Value;

constexpr const char* kLibrary = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Views the string's bytes as unsigned without copying them and passes them to the reader. A
// caller that gives no error string gets a local one that is thrown away.
std::unique_ptr<Graph> ReadBack(const std::string& bytes, std::string* error = nullptr) {
  std::string ignored;
  return Engine::Nrbf::Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                            error ? error : &ignored);
}

// Looks a member up by name and falls back to a null value. That value is static so the returned
// reference stays valid, and an IsNull check therefore passes for an absent member as well as for
// a null one.
const Value& MemberOf(const Object& object, std::string_view name) {
  const auto* member = object.Find(name);
  static const Value none;
  return member ? member->value : none;
}

/// A graph that uses every record kind the writer produces.
struct Sample {
  Graph graph;
  Object* shared = nullptr;

  Sample() {
    Object* root = graph.NewObject("Game.Root", kLibrary);
    graph.root = root;
    root->Add("flag", TypeSpec::Primitive(PrimitiveType::Boolean), Primitive::Boolean(true));
    root->Add("count", TypeSpec::Primitive(PrimitiveType::Int32), Primitive::Int32(-42));
    // 0.25, like the 1.5 and 2.5 below, is exact in binary, so the values can be compared with
    // plain equality after reading.
    root->Add("ratio", TypeSpec::Primitive(PrimitiveType::Single), Primitive::Single(0.25f));
    root->Add("when", TypeSpec::Primitive(PrimitiveType::DateTime), Primitive::DateTime(1234567));
    // The lowest 64-bit value shows that no sign or range is lost on the way.
    root->Add("big", TypeSpec::Primitive(PrimitiveType::Int64),
              Primitive::Integer(PrimitiveType::Int64, INT64_MIN));
    // Given as text so that the trailing zero counts: 12.50 must not come back as 12.5.
    root->Add("price", TypeSpec::Primitive(PrimitiveType::Decimal), Primitive::Decimal("12.50"));
    // The first letter takes more than one byte in UTF-8, so a length counted in characters would
    // not match one counted in bytes.
    root->Add("name", TypeSpec::String(), std::string_view("Ḥalab"));
    root->Add("nothing", TypeSpec::String(), Value());
    // The member is declared only as Object, so the stream has to carry the type of the value as
    // well.
    root->Add("boxed", TypeSpec::Object(), Primitive::Real(PrimitiveType::Double, 2.5));

    Object* position = graph.NewObject("Game.Vector", kLibrary);
    // Marks the object as a structure, which is written in place where it is used instead of being
    // shared by reference.
    position->by_value = true;
    position->Add("x", TypeSpec::Primitive(PrimitiveType::Single), Primitive::Single(1.5f));
    root->Add("pos", TypeSpec::Class("Game.Vector", kLibrary), position);

    shared = graph.NewObject("Game.Child", kLibrary);
    // Closes a cycle: the root holds this child and the child points back to the root.
    shared->Add("back", TypeSpec::Class("Game.Root", kLibrary), root);
    Object* other = graph.NewObject("Game.Child", kLibrary);
    other->Add("back", TypeSpec::Class("Game.Root", kLibrary), Value());
    root->Add("first", TypeSpec::Class("Game.Child", kLibrary), shared);
    // The same pointer goes in twice here and again in both object arrays below, so reading must
    // yield one object for all four places.
    root->Add("again", TypeSpec::Class("Game.Child", kLibrary), shared);
    root->Add("other", TypeSpec::Class("Game.Child", kLibrary), other);

    Array* numbers = graph.NewArray(TypeSpec::Primitive(PrimitiveType::Int32));
    // Squares 0, 1, 4, 9 and 16, so an element read from the wrong index shows a wrong value.
    for (int i = 0; i < 5; ++i) numbers->elements.emplace_back(Primitive::Int32(i * i));
    root->Add("numbers", TypeSpec::PrimitiveArray(PrimitiveType::Int32), numbers);

    Array* texts = graph.NewArray(TypeSpec::String());
    texts->elements.emplace_back(std::string_view("a"));
    // Indexes 1 to 300 become null. A run of 300 does not fit in a one-byte count, so it needs the
    // record with a 32-bit count.
    texts->elements.resize(1 + 300);  // a long run of nulls
    texts->elements.emplace_back(std::string_view("b"));
    // Two nulls end the array, a run short enough for a one-byte count. The total is 1 + 300 + 1 +
    // 2 = 304 elements.
    texts->elements.resize(texts->elements.size() + 2);
    root->Add("texts", TypeSpec::StringArray(), texts);

    Array* children = graph.NewArray(TypeSpec::Class("Game.Child", kLibrary));
    children->elements = {Value(shared), Value(), Value(other)};
    root->Add("children", TypeSpec::Class("Game.Child[]", kLibrary), children);

    Array* anything = graph.NewArray(TypeSpec::Object());
    // One array mixes a boxed number, a string and an object, so no element type can be taken from
    // the declaration.
    anything->elements = {Value(Primitive::Int32(9)), Value(std::string_view("s")), Value(shared)};
    root->Add("anything", TypeSpec::ObjectArray(), anything);
  }
};

// Pins the exact layout for a two-member class. Ids are handed out in the order 1 for the root, 2
// for the library and 3 for the string. The integer follows the class record as four bare bytes,
// because its type is already declared, while the string comes as a record of its own.
TEST(Nrbf, WritesTheRecordsOfTheFormatByteForByte) {
  Graph graph;
  graph.root = graph.NewObject("N.P", "L");
  graph.root->Add("x", TypeSpec::Primitive(PrimitiveType::Int32), Primitive::Int32(5));
  graph.root->Add("s", TypeSpec::String(), std::string_view("hi"));
  const unsigned char expected[] = {
      0x00, 1,    0,    0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0,   0, 0,    // header, root 1
      0x0c, 2,    0,    0, 0, 1,    'L',                                           // library 2 "L"
      0x05, 1,    0,    0, 0, 3,    'N',  '.',  'P',  2, 0, 0, 0, 1, 'x', 1, 's',  // class 1 "N.P"
      0x00, 0x01, 0x08, 2, 0, 0,    0,          // Int32, String; lib 2
      5,    0,    0,    0,                      // x = 5
      0x06, 3,    0,    0, 0, 2,    'h',  'i',  // string 3 "hi"
      0x0b};                                    // end
  std::string bytes = Engine::Nrbf::Write(graph);
  // The size is passed explicitly because the data is full of zero bytes, which would end a C
  // string early.
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

// Reads the sample back and checks each kind of member, then writes the result once more. Pointer
// comparisons prove that shared objects and the cycle were rebuilt rather than copied.
TEST(Nrbf, ReadsBackWhatItWrote) {
  Sample sample;
  std::string bytes = Engine::Nrbf::Write(sample.graph);
  std::string error;
  auto graph = ReadBack(bytes, &error);
  ASSERT_TRUE(graph) << error;
  const Object& root = *graph->root;
  EXPECT_EQ(root.class_name, "Game.Root");
  EXPECT_EQ(root.library, kLibrary);
  EXPECT_EQ(MemberOf(root, "flag").AsPrimitive()->integer, 1);
  EXPECT_EQ(MemberOf(root, "count").AsPrimitive()->integer, -42);
  EXPECT_EQ(MemberOf(root, "ratio").AsPrimitive()->real, 0.25);
  EXPECT_EQ(MemberOf(root, "when").AsPrimitive()->integer, 1234567);
  EXPECT_EQ(MemberOf(root, "big").AsPrimitive()->integer, INT64_MIN);
  EXPECT_EQ(MemberOf(root, "price").AsPrimitive()->DecimalText(), "12.50");
  EXPECT_EQ(*MemberOf(root, "name").AsString(), "Ḥalab");
  EXPECT_TRUE(MemberOf(root, "nothing").IsNull());
  EXPECT_EQ(MemberOf(root, "boxed").AsPrimitive()->type, PrimitiveType::Double);
  EXPECT_EQ(MemberOf(root, "boxed").AsPrimitive()->real, 2.5);
  EXPECT_EQ(MemberOf(*MemberOf(root, "pos").AsObject(), "x").AsPrimitive()->real, 1.5);

  Object* first = MemberOf(root, "first").AsObject();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, MemberOf(root, "again").AsObject()) << "one object, referenced twice";
  EXPECT_EQ(MemberOf(*first, "back").AsObject(), graph->root) << "the cycle is kept";
  EXPECT_TRUE(MemberOf(*MemberOf(root, "other").AsObject(), "back").IsNull());

  const Array* numbers = MemberOf(root, "numbers").AsArray();
  ASSERT_TRUE(numbers);
  ASSERT_EQ(numbers->elements.size(), 5u);
  EXPECT_EQ(numbers->elements[4].AsPrimitive()->integer, 16);

  const Array* texts = MemberOf(root, "texts").AsArray();
  // Index 0 holds a, 1 to 300 are null, 301 holds b, and 302 and 303 are null; the checks below
  // sit on the edges of the runs.
  ASSERT_EQ(texts->elements.size(), 304u);
  EXPECT_EQ(*texts->elements[0].AsString(), "a");
  EXPECT_TRUE(texts->elements[300].IsNull());
  EXPECT_EQ(*texts->elements[301].AsString(), "b");
  EXPECT_TRUE(texts->elements[303].IsNull());

  const Array* children = MemberOf(root, "children").AsArray();
  EXPECT_EQ(children->element.kind, BinaryType::Class);
  EXPECT_EQ(children->element.class_name, "Game.Child");
  ASSERT_EQ(children->elements.size(), 3u);
  EXPECT_EQ(children->elements[0].AsObject(), first);
  EXPECT_TRUE(children->elements[1].IsNull());
  EXPECT_EQ(MemberOf(*children->elements[2].AsObject(), "back").IsNull(), true);

  const Array* anything = MemberOf(root, "anything").AsArray();
  EXPECT_EQ(anything->elements[0].AsPrimitive()->integer, 9);
  EXPECT_EQ(*anything->elements[1].AsString(), "s");
  EXPECT_EQ(anything->elements[2].AsObject(), first);

  // Equal bytes also mean that member order, type details and id numbering survived, which the
  // single checks above do not cover.
  EXPECT_EQ(Engine::Nrbf::Write(*graph), bytes) << "writing the read graph gives the same stream";
}

// The structure holds itself, so writing it in place at every use would never end. Inside its own
// record it must become a reference instead.
TEST(Nrbf, AStructureInsideItselfIsReferenced) {
  Graph graph;
  graph.root = graph.NewObject("Game.Root", kLibrary);
  Object* inner = graph.NewObject("Game.Pair", kLibrary);
  inner->by_value = true;
  inner->Add("self", TypeSpec::Class("Game.Pair", kLibrary), inner);
  graph.root->Add("a", TypeSpec::Class("Game.Pair", kLibrary), inner);
  graph.root->Add("b", TypeSpec::Class("Game.Pair", kLibrary), inner);
  std::string error;
  auto read = ReadBack(Engine::Nrbf::Write(graph), &error);
  ASSERT_TRUE(read) << error;
  Object* a = MemberOf(*read->root, "a").AsObject();
  ASSERT_TRUE(a);
  EXPECT_EQ(MemberOf(*a, "self").AsObject(), a);
  // Elsewhere it is written in place again, a copy as the runtime makes of a structure.
  Object* b = MemberOf(*read->root, "b").AsObject();
  ASSERT_TRUE(b);
  EXPECT_EQ(MemberOf(*b, "self").AsObject(), b);
}

// Cuts the stream at every length from zero to one byte short of the whole. The longest cut lacks
// only the end record and must still be refused.
TEST(Nrbf, EveryTruncationIsAnErrorAndNotACrash) {
  Sample sample;
  std::string bytes = Engine::Nrbf::Write(sample.graph);
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    std::string error;
    EXPECT_FALSE(ReadBack(bytes.substr(0, length), &error)) << length;
    EXPECT_FALSE(error.empty());
  }
}

/// Builds hand-made streams for the hostile cases.
struct Stream {
  // The bytes so far. Each method appends to them and returns the stream itself, so calls chain in
  // the order of the format.
  std::string bytes;
  Stream& Byte(int value) {
    bytes.push_back(static_cast<char>(value));
    return *this;
  }
  // Copies the value in the host's byte order, which matches the format on a little-endian
  // machine.
  Stream& Int32(std::int32_t value) {
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.append(raw, 4);
    return *this;
  }
  // Writes the length as a single byte, which holds for texts of up to 127 bytes; from 128 on, the
  // high bit would announce a further length byte.
  Stream& Text(std::string_view text) {
    Byte(static_cast<int>(text.size()));
    bytes.append(text);
    return *this;
  }
  // Record 0, the root id, the header id -1 and version 1.0: 17 bytes in all, with the major
  // version starting at offset 9.
  Stream& Header(std::int32_t root = 1) { return Byte(0).Int32(root).Int32(-1).Int32(1).Int32(0); }
  /// A runtime class with one member of type Object whose value follows.
  Stream& Holder(std::int32_t id) { return Byte(4).Int32(id).Text("H").Int32(1).Text("v").Byte(2); }
};

TEST(Nrbf, HostileStreamsGiveAnErrorWithoutHugeAllocations) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::string deep;
  {
    Stream stream;
    stream.Header();
    // Each holder is the value of the one before it, giving 5000 levels. The innermost has no
    // value, so the depth check must stop the reader before it meets the end of the stream.
    for (int i = 1; i <= 5000; ++i) stream.Holder(i);
    deep = stream.bytes;
  }
  std::string many_layouts;
  {
    // One layout with long member names, then many short records that reuse it: each member
    // costs a byte in the stream but its name and bookkeeping in memory.
    Stream stream;
    stream.Header().Byte(4).Int32(1).Text("Wide").Int32(200);
    for (int i = 0; i < 200; ++i) {
      // The name length of 1000 takes two bytes with seven bits each, low part first: 1000 = 7 *
      // 128 + 104, which gives 0xe8 and then 0x07.
      stream.Byte(0x80 | (1000 & 0x7f)).Byte(1000 >> 7).bytes.append(1000, 'a' + i % 26);
    }
    // The type tables of the 200 members: first the kind, primitive, then for each the primitive
    // type, Boolean. Their values, one byte each, come next.
    for (int i = 0; i < 200; ++i) stream.Byte(0);
    for (int i = 0; i < 200; ++i) stream.Byte(1);
    stream.bytes.append(200, '\0');
    // Each of these 7998 records takes 1 + 4 + 4 + 200 = 209 bytes, about 1.7 MB together. Copying
    // the 200 names of 1000 bytes into every object would need about 1.6 GB, so the reader has to
    // refuse on memory.
    for (int i = 2; i < 8000; ++i) {
      stream.Byte(1).Int32(i).Int32(1);
      stream.bytes.append(200, '\1');
    }
    many_layouts = stream.bytes;
  }
  // Each case gives a label, the stream and a piece of the expected message. The version case
  // overwrites offset 9, the low byte of the major version. The huge string claims 268435455 bytes
  // (four groups of seven set bits) with none following, so the length must be checked against the
  // remaining input before memory is reserved. The overrun case puts a run of three nulls into an
  // array of two.
  const Case cases[] = {
      {"empty", "", "ends"},
      {"foreign bytes", "PK\x03\x04 not a save at all", "header"},
      {"wrong version", Stream().Header().bytes.replace(9, 1, "\x07"), "version"},
      {"huge string length",
       Stream().Header().Byte(6).Int32(1).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0x7f).bytes,
       "ends"},
      {"huge primitive array", Stream().Header().Byte(15).Int32(1).Int32(0x7fffffff).Byte(8).bytes,
       "ends"},
      {"negative array length", Stream().Header().Byte(16).Int32(1).Int32(-5).bytes, "negative"},
      {"run of nulls as large as it may be",
       Stream()
           .Header()
           .Byte(16)
           .Int32(2)
           .Int32(0x7fffffff)
           .Byte(14)
           .Int32(0x7fffffff)
           .Byte(11)
           .bytes,
       "elements"},
      {"run of nulls past its array",
       Stream().Header().Byte(16).Int32(2).Int32(2).Byte(13).Byte(3).Byte(11).bytes, "overruns"},
      {"nesting without end", deep, "deeply"},
      {"reference to nothing", Stream().Header().Holder(1).Byte(9).Int32(77).Byte(11).bytes,
       "unknown object"},
      {"id used twice", Stream().Header().Holder(1).Byte(6).Int32(1).Text("x").Byte(11).bytes,
       "not unique"},
      {"unknown record", Stream().Header().Byte(99).bytes, "unsupported"},
      {"remote call record", Stream().Header().Byte(21).bytes, "unsupported"},
      {"members without types", Stream().Header().Byte(3).Int32(1).Text("C").Int32(0).bytes,
       "unsupported"},
      {"unknown library",
       Stream().Header().Byte(5).Int32(1).Text("C").Int32(0).Int32(9).Byte(11).bytes,
       "unknown library"},
      {"unknown layout", Stream().Header().Byte(1).Int32(1).Int32(5).Byte(11).bytes,
       "unknown class layout"},
      {"root that is a string", Stream().Header().Byte(6).Int32(1).Text("x").Byte(11).bytes,
       "root"},
      {"bad member type",
       Stream().Header().Byte(4).Int32(1).Text("C").Int32(1).Text("m").Byte(9).bytes,
       "member type"},
      {"rectangular array",
       Stream().Header().Byte(7).Int32(1).Byte(2).Int32(2).Int32(1).Int32(1).Byte(0).Byte(8).bytes,
       "one-dimensional"},
      {"a reused wide layout", many_layouts, "memory"},
  };
  for (const Case& each : cases) {
    std::string error;
    EXPECT_FALSE(ReadBack(each.bytes, &error)) << each.what;
    // Matching the reason shows that the intended check fired, not an earlier one. Expectations
    // rather than assertions let the remaining cases run after a failure.
    EXPECT_NE(error.find(each.reason), std::string::npos) << each.what << ": " << error;
  }
}

// The holder's value slot starts with library 5, and the class record after it is the real value.
// That class has no members and refers to library 5, so the library must be registered and the
// slot still be filled.
TEST(Nrbf, LibrariesMayStandBetweenMemberValues) {
  // A reader of the format must accept a library record wherever a value record may start.
  std::string bytes = Stream()
                          .Header()
                          .Holder(1)
                          .Byte(12)
                          .Int32(5)
                          .Text("Lib")
                          .Byte(5)
                          .Int32(2)
                          .Text("C")
                          .Int32(0)
                          .Int32(5)
                          .Byte(11)
                          .bytes;
  std::string error;
  auto graph = ReadBack(bytes, &error);
  ASSERT_TRUE(graph) << error;
  const Object* inner = MemberOf(*graph->root, "v").AsObject();
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->library, "Lib");
}

// Sends the current local time through its raw form and back; both the tick count and the kind
// must survive.
TEST(Nrbf, DateTimeKeepsTicksAndKind) {
  using Engine::Nrbf::DateTime;
  DateTime now = DateTime::LocalNow();
  EXPECT_EQ(now.kind, DateTime::Kind::Local);
  DateTime back = DateTime::FromRaw(now.Raw());
  EXPECT_EQ(back.ticks, now.ticks);
  EXPECT_EQ(back.kind, DateTime::Kind::Local);
  // 2026 lies between these tick counts.
  EXPECT_GT(now.ticks, 638000000000000000);
  // A tick is 100 nanoseconds, so the two bounds lie about 22 years apart, and the check holds
  // while the machine's clock is between them.
  EXPECT_LT(now.ticks, 645000000000000000);
}

}  // namespace

namespace {

// In C++ a cast of an out-of-range real to an integer is undefined, so these conversions define
// the result: integers stop at the 64-bit bounds, not-a-number gives 0, and fractions are cut
// toward zero, -7.9 becoming -7. A real too large for a float becomes infinity.
TEST(Nrbf, RealsOutOfRangeConvertToTheNearestBound) {
  EXPECT_EQ(Engine::Nrbf::RealToInteger(-2.36e21), INT64_MIN);
  EXPECT_EQ(Engine::Nrbf::RealToInteger(1e300), INT64_MAX);
  EXPECT_EQ(Engine::Nrbf::RealToInteger(std::nan("")), 0);
  EXPECT_EQ(Engine::Nrbf::RealToInteger(-7.9), -7);
  EXPECT_EQ(Engine::Nrbf::RealToSingle(1e300), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Engine::Nrbf::RealToSingle(0.5), 0.5f);
}

}  // namespace
