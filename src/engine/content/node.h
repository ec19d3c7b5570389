#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// A mistake in content: where it is and what is wrong. Loading stops with it.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(Format(file, line, message)), file_(file), line_(line) {}

  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  static std::string Format(const std::string& file, int line, const std::string& message) {
    if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
    return file + ": " + message;
  }
  std::string file_;
  int line_;
};

/// A parsed piece of authored content: a scalar, a sequence or a map that keeps its keys' order,
/// each knowing the file and line it came from.
class ContentNode {
 public:
  enum class Kind { Null, Scalar, Sequence, Map };

  ContentNode() = default;
  static ContentNode Scalar(std::string value, std::shared_ptr<const std::string> file = {},
                            int line = 0);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsScalar() const { return kind_ == Kind::Scalar; }
  bool IsSequence() const { return kind_ == Kind::Sequence; }
  bool IsMap() const { return kind_ == Kind::Map; }

  const std::string& file() const;
  int line() const { return line_; }
  /// Throws a ContentError at this node's place.
  [[noreturn]] void Fail(const std::string& message) const;

  // Scalars; each fails at the node's place when the text is not of that kind.
  const std::string& text() const;
  bool AsBool() const;
  int AsInt() const;
  long long AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;

  // Sequences.
  std::size_t size() const { return items_.size(); }
  const ContentNode& operator[](std::size_t index) const { return items_[index]; }
  const std::vector<ContentNode>& items() const { return items_; }

  // Maps, in authored order.
  const std::vector<std::pair<std::string, ContentNode>>& entries() const { return entries_; }
  const ContentNode* Find(std::string_view key) const;
  ContentNode* Find(std::string_view key);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  /// The value under a key; fails when it is absent.
  const ContentNode& At(std::string_view key) const;

  // Building, for the parser and for merging templates.
  void SetPlace(std::shared_ptr<const std::string> file, int line);
  /// Takes another node's file and line.
  void SetPlace(const ContentNode& from);
  void MakeSequence();
  void MakeMap();
  ContentNode& Append(ContentNode item);
  /// Sets a key, replacing an earlier value in place or adding it at the end.
  ContentNode& Set(std::string key, ContentNode value);
  void Remove(std::string_view key);
  /// Lays another map over this one: maps merge key by key, everything else is replaced.
  void Overlay(const ContentNode& over);

 private:
  Kind kind_ = Kind::Null;
  std::string scalar_;
  std::vector<ContentNode> items_;
  std::vector<std::pair<std::string, ContentNode>> entries_;
  std::shared_ptr<const std::string> file_;
  int line_ = 0;
};

/// Parses YAML text into content nodes; a syntax error is a ContentError with its line.
ContentNode ParseContent(std::string_view text, const std::string& file_name);
/// Reads and parses a file; a missing file is a ContentError.
ContentNode ParseContentFile(const std::string& path, const std::string& shown_name);

}  // namespace Engine
