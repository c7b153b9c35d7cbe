#pragma once

// The layout of the version data the program carries in a section of its own file,
// and a writer for it that also runs at compile time. Plain C++ on purpose: the
// object that embeds the data links nothing else.
//
// The data is a tree of nodes, each a key with a value and child nodes. All numbers
// are little endian whatever the machine, so one reader handles every build.
//
//   node := u32 length       the whole node, header to the end of its last child
//           u32 valueLength  bytes of the value
//           u16 type         NodeType
//           u16 keyLength    bytes of the key, without its terminating zero
//           key bytes, a zero byte, value bytes, child nodes
//
// The root's key is rootKey; its value is the fixed part (fixedInfoSize bytes):
//   u32 format revision (1), u16 file version x4, u16 product version x4,
//   each version most significant number first (5.7.0.0 is 5, 7, 0, 0).
// The root's children:
//   "VarFileInfo" > "Translation": u16 language + u16 code page per translation
//   "StringFileInfo" > "<language><code page>" as eight upper-case hex digits
//                    > one text node per string ("CompanyName", ...)
// Text values are UTF-8 and end with a zero byte. Keys compare case-insensitively.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace VersionBlobFormat {

inline constexpr std::string_view sectionName = ".tolvane_version";
inline constexpr std::string_view rootKey = "TOLVANE_VERSION_INFO";
inline constexpr std::string_view varFileInfoKey = "VarFileInfo";
inline constexpr std::string_view translationKey = "Translation";
inline constexpr std::string_view stringFileInfoKey = "StringFileInfo";
inline constexpr std::uint32_t formatRevision = 1;
inline constexpr std::size_t nodeHeaderSize = 12;
inline constexpr std::size_t fixedInfoSize = 20;
inline constexpr std::size_t translationEntrySize = 4;

enum class NodeType : std::uint16_t { Binary = 0, Text = 1 };

struct Node {
    std::string_view key;
    NodeType type = NodeType::Binary;
    std::string_view value; // text without its terminating zero; the writer adds it
    const Node *children = nullptr;
    std::size_t childCount = 0;
};

struct Translation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
};

template <typename Sink>
constexpr void putU16(Sink &out, std::uint16_t v)
{
    out.put(static_cast<std::uint8_t>(v & 0xFF));
    out.put(static_cast<std::uint8_t>(v >> 8));
}

template <typename Sink>
constexpr void putU32(Sink &out, std::uint32_t v)
{
    putU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    putU16(out, static_cast<std::uint16_t>(v >> 16));
}

constexpr std::size_t valueSize(const Node &node)
{
    return node.value.size() + (node.type == NodeType::Text ? 1 : 0);
}

constexpr std::size_t nodeSize(const Node &node)
{
    std::size_t size = nodeHeaderSize + node.key.size() + 1 + valueSize(node);
    for (std::size_t i = 0; i < node.childCount; ++i)
        size += nodeSize(node.children[i]);
    return size;
}

template <typename Sink>
constexpr void writeNode(const Node &node, Sink &out)
{
    putU32(out, static_cast<std::uint32_t>(nodeSize(node)));
    putU32(out, static_cast<std::uint32_t>(valueSize(node)));
    putU16(out, static_cast<std::uint16_t>(node.type));
    putU16(out, static_cast<std::uint16_t>(node.key.size()));
    for (char c : node.key)
        out.put(static_cast<std::uint8_t>(c));
    out.put(0);
    for (char c : node.value)
        out.put(static_cast<std::uint8_t>(c));
    if (node.type == NodeType::Text)
        out.put(0);
    for (std::size_t i = 0; i < node.childCount; ++i)
        writeNode(node.children[i], out);
}

// Collects bytes into a fixed array; writing past its end fails compilation.
template <std::size_t N>
struct ArraySink {
    std::array<char, N> bytes{};
    std::size_t used = 0;
    constexpr void put(std::uint8_t b) { bytes[used++] = static_cast<char>(b); }
};

template <std::size_t N>
constexpr std::array<char, N> serialize(const Node &root)
{
    ArraySink<N> sink;
    writeNode(root, sink);
    return sink.bytes;
}

using FourPart = std::array<std::uint16_t, 4>;

constexpr std::array<char, fixedInfoSize> fixedInfo(const FourPart &fileVersion, const FourPart &productVersion)
{
    ArraySink<fixedInfoSize> sink;
    putU32(sink, formatRevision);
    for (std::uint16_t part : fileVersion)
        putU16(sink, part);
    for (std::uint16_t part : productVersion)
        putU16(sink, part);
    return sink.bytes;
}

template <std::size_t N>
constexpr std::array<char, N * translationEntrySize> translationTable(const std::array<Translation, N> &entries)
{
    ArraySink<N * translationEntrySize> sink;
    for (const Translation &t : entries) {
        putU16(sink, t.language);
        putU16(sink, t.codePage);
    }
    return sink.bytes;
}

template <std::size_t N>
constexpr std::string_view view(const std::array<char, N> &bytes)
{
    return std::string_view(bytes.data(), N);
}

} // namespace VersionBlobFormat
