#include "platform/cocoa/foundation/system/detail/PlistLimits.h"

#include "platform/cocoa/foundation/system/detail/XmlPlistScan.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace cocoa::detail {

namespace {

constexpr std::size_t kTrailerSize = 32;

// --- binary: the graph of object references -----------------------------------------------------

class BinaryPlist {
public:
    explicit BinaryPlist(const QByteArray& bytes)
        : m_data(reinterpret_cast<const std::uint8_t*>(bytes.constData()))
        , m_size(static_cast<std::size_t>(bytes.size())) {}

    // The trailer's numbers, checked against the size of the bytes.
    bool readTrailer() {
        if (m_size < 8 + kTrailerSize)
            return false;
        const std::uint8_t* trailer = m_data + m_size - kTrailerSize;
        m_offsetSize = trailer[6];
        m_referenceSize = trailer[7];
        m_count = number(trailer + 8, 8);
        m_top = number(trailer + 16, 8);
        m_table = number(trailer + 24, 8);
        bool sizesValid =
            m_offsetSize >= 1 && m_offsetSize <= 8 && m_referenceSize >= 1 && m_referenceSize <= 8;
        return sizesValid && m_count > 0 && m_count <= m_size && m_top < m_count &&
               m_table <= m_size - kTrailerSize && m_count * m_offsetSize <= m_size - kTrailerSize - m_table;
    }

    std::uint64_t count() const { return m_count; }
    std::uint64_t top() const { return m_top; }

    // What the object at `index` means to the limits; nullopt for a malformed object.
    struct Object {
        std::vector<std::uint64_t> children; // the objects a container references
        bool holdsNul = false;               // a string holding U+0000, which libplist cannot hand out
    };
    std::optional<Object> object(std::uint64_t index) const {
        std::uint64_t offset = number(m_data + m_table + index * m_offsetSize, m_offsetSize);
        if (offset < 8 || offset >= m_table)
            return std::nullopt;
        std::uint8_t marker = m_data[offset];
        int type = marker >> 4;
        if (type != 0x5 && type != 0x6 && type != 0x7 && type != 0xA && type != 0xC && type != 0xD)
            return Object {};
        std::uint64_t at = offset + 1;
        std::uint64_t items = marker & 0xF;
        if (items == 0xF && !readLength(at, items))
            return std::nullopt;
        return type >= 0xA ? container(type, at, items) : string(type, at, items);
    }

private:
    static std::uint64_t number(const std::uint8_t* bytes, unsigned size) {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < size; ++i)
            value = value << 8 | bytes[i];
        return value;
    }

    std::optional<Object> container(int type, std::uint64_t at, std::uint64_t items) const {
        std::uint64_t perItem = type == 0xD ? 2 : 1; // a dictionary's keys, then its values
        if (items > (m_table - at) / m_referenceSize / perItem)
            return std::nullopt;
        Object result;
        for (std::uint64_t i = 0; i < items * perItem; ++i) {
            std::uint64_t child = number(m_data + at + i * m_referenceSize, m_referenceSize);
            if (child >= m_count)
                return std::nullopt;
            result.children.push_back(child);
        }
        return result;
    }

    // ASCII and UTF-8 strings count bytes, UTF-16 ones (big-endian) count units of two.
    std::optional<Object> string(int type, std::uint64_t at, std::uint64_t items) const {
        std::uint64_t unit = type == 0x6 ? 2 : 1;
        if (items > (m_table - at) / unit)
            return std::nullopt;
        Object result;
        for (std::uint64_t i = 0; i < items && !result.holdsNul; ++i)
            result.holdsNul = number(m_data + at + i * unit, static_cast<unsigned>(unit)) == 0;
        return result;
    }

    // A count of 15 or more follows the marker as an integer object.
    bool readLength(std::uint64_t& at, std::uint64_t& items) const {
        if (at >= m_table || (m_data[at] >> 4) != 0x1 || (m_data[at] & 0xF) > 3)
            return false;
        unsigned size = 1u << (m_data[at] & 0xF);
        if (at + 1 + size > m_table)
            return false;
        items = number(m_data + at + 1, size);
        at += 1 + size;
        return true;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    unsigned m_offsetSize = 0;
    unsigned m_referenceSize = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_top = 0;
    std::uint64_t m_table = 0;
};

// Depth and expanded size of every object, each computed once, by a walk with its own stack.
class GraphWalk {
public:
    explicit GraphWalk(const BinaryPlist& plist)
        : m_plist(plist)
        , m_state(plist.count(), State::Unseen)
        , m_depth(plist.count(), 0)
        , m_nodes(plist.count(), 0) {}

    bool check(std::string& reason) {
        if (!enter(m_plist.top(), reason))
            return false;
        while (!m_stack.empty()) {
            Frame& frame = m_stack.back();
            if (frame.next < frame.children.size()) {
                std::uint64_t child = frame.children[frame.next++];
                if (m_state[child] == State::Open)
                    return fail(reason, "the binary property list refers to itself");
                if (m_state[child] == State::Unseen && !enter(child, reason))
                    return false;
                continue;
            }
            if (!finish(frame, reason))
                return false;
            m_stack.pop_back();
        }
        // Without shared containers a list expands to one value per reference and the top one.
        if (m_nodes[m_plist.top()] > 1 + kMaximumPlistSharing * m_references)
            return fail(reason, "the binary property list shares its containers too widely");
        return true;
    }

private:
    enum class State : std::uint8_t { Unseen, Open, Done };

    struct Frame {
        std::uint64_t index;
        std::vector<std::uint64_t> children;
        std::size_t next = 0;
    };

    static bool fail(std::string& reason, const char* text) {
        reason = text;
        return false;
    }

    bool enter(std::uint64_t index, std::string& reason) {
        auto object = m_plist.object(index);
        if (!object)
            return fail(reason, "the binary property list is damaged");
        if (object->holdsNul)
            return fail(reason, "a string of the binary property list holds a NUL character");
        if (m_stack.size() >= static_cast<std::size_t>(kMaximumPlistDepth))
            return fail(reason, "the binary property list nests too deeply");
        m_state[index] = State::Open;
        m_references += object->children.size();
        m_stack.push_back({ index, std::move(object->children) });
        return true;
    }

    bool finish(const Frame& frame, std::string& reason) {
        std::uint64_t nodes = 1;
        int depth = 0;
        for (std::uint64_t child : frame.children) {
            nodes += m_nodes[child];
            depth = std::max(depth, m_depth[child]);
            if (nodes > kMaximumPlistValues)
                return fail(reason, "the binary property list expands to too many values");
        }
        if (depth + 1 > kMaximumPlistDepth)
            return fail(reason, "the binary property list nests too deeply");
        m_nodes[frame.index] = nodes;
        m_depth[frame.index] = depth + 1;
        m_state[frame.index] = State::Done;
        return true;
    }

    const BinaryPlist& m_plist;
    std::vector<State> m_state;
    std::vector<int> m_depth;
    std::vector<std::uint64_t> m_nodes;
    std::vector<Frame> m_stack;
    std::uint64_t m_references = 0; // in every container, each counted once
};

bool isBinaryWithinLimits(const QByteArray& bytes, std::string& reason) {
    BinaryPlist plist(bytes);
    if (!plist.readTrailer()) {
        reason = "the binary property list is damaged";
        return false;
    }
    return GraphWalk(plist).check(reason);
}

} // namespace

bool isWithinPlistLimits(const QByteArray& bytes, std::string& reason) {
    return bytes.startsWith("bplist00") ? isBinaryWithinLimits(bytes, reason)
                                        : isXmlWithinLimits(bytes, kMaximumPlistDepth, reason);
}

} // namespace cocoa::detail
