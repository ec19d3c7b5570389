/*
 * Turns YAML text into a tree of ContentNode values and provides the reading and merging
 * operations on that tree. ParseContentFile reads a file and hands its text to ParseContent, which
 * lets yaml-cpp parse it and then copies the result node by node through Convert. The nodes of one
 * parse share a single file-name string and carry a line of their own. Syntax errors, wrong kinds
 * and bad numbers all end as a ContentError; the accessors raise theirs through Fail, at the
 * node's own place.
 */
#include "engine/content/node.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine {
namespace {

// Nodes made without a file still need a string for file() to refer to; being static, it keeps
// that reference valid.
const std::string& NoFile() {
  static const std::string none = "<content>";
  return none;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

/// Parses a whole decimal number, allowing a leading '+'.
bool ParseInt64(std::string_view text, long long& value) {
  // std::from_chars accepts a minus sign but no plus, so the plus is cut off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: for "12px" parsing stops at the p, so the result is
  // false.
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan" as numbers; isfinite turns them away.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

int LineOf(const YAML::Node& node, int fallback) {
  int line = node.Mark().line;
  // yaml-cpp counts lines from 0 and gives -1 for a node without a mark, in which case the
  // caller's line stands in.
  return line >= 0 ? line + 1 : fallback;
}

ContentNode Convert(const YAML::Node& node, const std::shared_ptr<const std::string>& file,
                    int line) {
  ContentNode out;
  out.SetPlace(file, line);
  switch (node.Type()) {
    case YAML::NodeType::Undefined:
    case YAML::NodeType::Null: return out;
    case YAML::NodeType::Scalar: return ContentNode::Scalar(node.Scalar(), file, line);
    case YAML::NodeType::Sequence:
      out.MakeSequence();
      for (const auto& item : node) out.Append(Convert(item, file, LineOf(item, line)));
      return out;
    case YAML::NodeType::Map:
      out.MakeMap();
      for (const auto& entry : node) {
        int key_line = LineOf(entry.first, line);
        if (!entry.first.IsScalar())
          throw ContentError(*file, key_line, "a key must be a plain name");
        const std::string& key = entry.first.Scalar();
        // Set would silently replace the earlier value, so a repeated key has to be caught before
        // it is called.
        if (out.Has(key)) throw ContentError(*file, key_line, "duplicate key " + Quoted(key));
        // A value carries its key's line: that is where an author looks for the entry.
        out.Set(key, Convert(entry.second, file, key_line));
      }
      return out;
  }
  return out;
}

}  // namespace

ContentNode ContentNode::Scalar(std::string value, std::shared_ptr<const std::string> file,
                                int line) {
  ContentNode node;
  node.kind_ = Kind::Scalar;
  node.scalar_ = std::move(value);
  node.file_ = std::move(file);
  node.line_ = line;
  return node;
}

const std::string& ContentNode::file() const { return file_ ? *file_ : NoFile(); }

void ContentNode::Fail(const std::string& message) const {
  throw ContentError(file(), line_, message);
}

const std::string& ContentNode::text() const {
  if (kind_ != Kind::Scalar) Fail("expected a single value");
  return scalar_;
}

bool ContentNode::AsBool() const {
  const std::string& value = text();
  if (value == "true" || value == "yes") return true;
  if (value == "false" || value == "no") return false;
  Fail("expected true or false, got " + Quoted(value));
}

int ContentNode::AsInt() const {
  long long value = AsInt64();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    Fail("number out of range: " + Quoted(scalar_));
  return static_cast<int>(value);
}

long long ContentNode::AsInt64() const {
  const std::string& value = text();
  long long number = 0;
  if (ParseInt64(value, number)) return number;
  double real = 0;
  // The second parse just picks the message: "1.5" is asked to be a whole number, "abc" to be a
  // number at all.
  if (ParseDouble(value, real)) Fail("expected a whole number, got " + Quoted(value));
  Fail("expected a number, got " + Quoted(value));
}

float ContentNode::AsFloat() const {
  double value = AsDouble();
  // Checked before the cast, since 1e39 is a finite double but lies beyond the float limit of
  // about 3.4e38.
  if (std::abs(value) > std::numeric_limits<float>::max())
    Fail("number out of range: " + Quoted(scalar_));
  return static_cast<float>(value);
}

double ContentNode::AsDouble() const {
  const std::string& value = text();
  double number = 0;
  if (!ParseDouble(value, number)) Fail("expected a number, got " + Quoted(value));
  return number;
}

// Searches the entries in order. A node that is not a map has none and gives null here, whereas At
// fails on it.
const ContentNode* ContentNode::Find(std::string_view key) const {
  for (const auto& [name, value] : entries_) {
    if (name == key) return &value;
  }
  return nullptr;
}

ContentNode* ContentNode::Find(std::string_view key) {
  for (auto& [name, value] : entries_) {
    if (name == key) return &value;
  }
  return nullptr;
}

const ContentNode& ContentNode::At(std::string_view key) const {
  if (kind_ != Kind::Map) Fail("expected a map");
  const ContentNode* found = Find(key);
  if (!found) Fail("missing " + Quoted(std::string(key)));
  return *found;
}

void ContentNode::SetPlace(std::shared_ptr<const std::string> file, int line) {
  file_ = std::move(file);
  line_ = line;
}

void ContentNode::SetPlace(const ContentNode& from) {
  file_ = from.file_;
  line_ = from.line_;
}

void ContentNode::MakeSequence() {
  kind_ = Kind::Sequence;
  scalar_.clear();
  entries_.clear();
}

void ContentNode::MakeMap() {
  kind_ = Kind::Map;
  scalar_.clear();
  items_.clear();
}

ContentNode& ContentNode::Append(ContentNode item) {
  // A node of another kind, such as a fresh null one, turns into an empty sequence first. The
  // returned reference may dangle after the next Append, which can move the items.
  if (kind_ != Kind::Sequence) MakeSequence();
  items_.push_back(std::move(item));
  return items_.back();
}

ContentNode& ContentNode::Set(std::string key, ContentNode value) {
  if (kind_ != Kind::Map) MakeMap();
  for (auto& [name, existing] : entries_) {
    if (name == key) {
      // Assigning in place keeps the key's position in the authored order.
      existing = std::move(value);
      return existing;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
  return entries_.back().second;
}

void ContentNode::Remove(std::string_view key) {
  std::erase_if(entries_, [key](const auto& entry) { return entry.first == key; });
}

// Merges recursively. {a: 1, b: {c: 2, d: 3}} overlaid with {b: {c: 5}, e: 6} becomes {a: 1, b:
// {c: 5, d: 3}, e: 6}. Sequences are not joined, and a null in the overlay replaces the value too.
// Replaced and added values bring their own file and line, so later errors point to where they
// were written, while a merged map keeps its place.
void ContentNode::Overlay(const ContentNode& over) {
  if (kind_ != Kind::Map || over.kind_ != Kind::Map) {
    *this = over;
    return;
  }
  for (const auto& [key, value] : over.entries_) {
    bool merged = false;
    for (auto& [name, existing] : entries_) {
      if (name != key) continue;
      existing.Overlay(value);
      merged = true;
      break;
    }
    if (!merged) entries_.emplace_back(key, value);
  }
}

ContentNode ParseContent(std::string_view text, const std::string& file_name) {
  auto file = std::make_shared<const std::string>(file_name);
  YAML::Node root;
  try {
    root = YAML::Load(std::string(text));
  } catch (const YAML::Exception& error) {
    throw ContentError(file_name, error.mark.line >= 0 ? error.mark.line + 1 : 0, error.msg);
  }
  return Convert(root, file, LineOf(root, 1));
}

ContentNode ParseContentFile(const std::string& path, const std::string& shown_name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(shown_name, 0, "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseContent(text.str(), shown_name);
}

}  // namespace Engine
