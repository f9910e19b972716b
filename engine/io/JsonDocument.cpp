/*
 * Parses JSON text in one pass into a tree of JsonValue nodes owned by a JsonDocument. Strings
 * without escapes are views into the document's own copy of the text; decoded strings, array items
 * and object members lie in its arena blocks, so nodes are usable only while the document lives.
 * Object members are stored sorted by key, which Find and ToJson rely on. ToJson copies a tree out
 * to nlohmann::json, and From goes the other way by writing text and parsing it.
 */
#include "engine/io/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/io/DataError.h"
#include "engine/io/JsonParse.h"

namespace Engine {

namespace {

// The least size of an arena block; a larger request gets a block of its own size.
constexpr std::size_t kBlockBytes = 64 * 1024;

// Expects a code point up to 0x10FFFF that is no surrogate, which Unescape makes sure of. Example:
// 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Bytes of a well-formed UTF-8 sequence starting at s[i] (i < size), or 0.
std::size_t Utf8Length(const unsigned char* s, std::size_t i, std::size_t size) {
    const unsigned char c = s[i];
    std::size_t n;
    std::uint32_t lowest;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) n = 2, lowest = 0x80;
    else if ((c & 0xF0) == 0xE0) n = 3, lowest = 0x800;
    else if ((c & 0xF8) == 0xF0) n = 4, lowest = 0x10000;
    else return 0;
    // Checked before the loop, so a sequence cut off by the end of the text is not read past it.
    if (i + n > size) return 0;
    // Keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    std::uint32_t code = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (s[i + k] & 0x3F);
    }
    // Refuses code points written longer than needed (C0 80 decodes to 0, below 0x80), those
    // beyond Unicode's range, and surrogates.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

// Whether a number too far from 1 for a double is too large (else too small): its decimal
// exponent, counted from its first significant digit.
bool Huge(std::string_view number) {
    // Examples: 1e400 has magnitude 1 and exponent 400, sum 401, so it is too large; 0.001e-400
    // has magnitude -2, sum -402, so it is too small. Expects text ParseNumber has already
    // checked, so a digit follows any 'e' and its sign.
    std::size_t i = number.front() == '-' ? 1 : 0;
    long long magnitude = 0;
    bool significant = false;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
        significant = significant || number[i] != '0';
        if (significant) ++magnitude;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
            if (significant) continue;
            if (number[i] != '0') significant = true;
            else --magnitude;
        }
    }
    long long exponent = 0;
    if (i < number.size()) {  // 'e' or 'E'
        const bool negative = number[++i] == '-';
        if (number[i] == '-' || number[i] == '+') ++i;
        // Capped so that an exponent of any length cannot overflow; the cap still lies far outside
        // a double's range.
        for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000LL);
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

}  // namespace

// Recursive descent, its depth bounded by kMaxJsonDepth. Items and members collect on shared
// scratch stacks and move to the arena when a value closes.
class JsonParser {
public:
    // The text must already be in the document. The file name is held by reference and must
    // outlive the parser.
    JsonParser(JsonDocument& doc, const std::string& file)
        : doc_(doc), file_(file), s_(doc.text_->data()), end_(s_ + doc.text_->size()), p_(s_) {}

    JsonValue ParseRoot() {
        // Skips a UTF-8 byte order mark.
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        SkipSpace();
        JsonValue root = ParseValue();
        SkipSpace();
        if (p_ != end_) Fail("unexpected text after the value");
        return root;
    }

private:
    // Line and column are worked out only on failure, by rescanning the text up to p_, so p_ must
    // stand at the offending byte when this is called. The column counts bytes, from 1.
    [[noreturn]] void Fail(const std::string& what) const {
        int line = 1;
        const char* lineStart = s_;
        for (const char* c = s_; c < p_ && c < end_; ++c) {
            if (*c == '\n') {
                ++line;
                lineStart = c + 1;
            }
        }
        throw DataError(file_, "", "malformed JSON: syntax error at line " + std::to_string(line) + ", column " +
                                       std::to_string(p_ - lineStart + 1) + ": " + what);
    }
    std::string Found() const {
        if (p_ >= end_) return "the end of the text";
        return "'" + std::string(1, *p_) + "'";
    }

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    // Moves p_ only on a match. It does not look at what follows the word: in "truex" the x is
    // refused by whoever reads on, Continues or ParseRoot.
    bool Literal(const char* word, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    JsonValue ParseValue() {
        JsonValue v;
        if (p_ >= end_) Fail("expected a value, got the end of the text");
        switch (*p_) {
            case '{': return ParseObject();
            case '[': return ParseArray();
            case '"': {
                const std::string_view text = ParseString();
                v.kind_ = JsonValue::Kind::String;
                v.text_ = text.data();
                v.size_ = text.size();
                return v;
            }
            case 't':
            case 'f':
                if (Literal("true", 4) || Literal("false", 5)) {
                    v.kind_ = JsonValue::Kind::Bool;
                    // Both words end in 'e'; the letter before it tells "true" from "false".
                    v.bool_ = p_[-1] == 'e' && p_[-2] == 'u';
                    return v;
                }
                break;
            case 'n':
                // A JsonValue is null until a kind is set.
                if (Literal("null", 4)) return v;
                break;
            default:
                if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return ParseNumber();
        }
        Fail("expected a value, got " + Found());
    }

    // Opens an array or object; past kMaxJsonDepth open ones, fails at the path of the one opened.
    void Enter(bool object) {
        // Bounds the recursion of ParseValue, so deeply nested input ends in an error instead of
        // exhausting the call stack.
        if (open_.size() == static_cast<std::size_t>(kMaxJsonDepth)) {
            throw DataError(file_, OpenPath(), "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        open_.push_back(Open{object ? members_.size() : items_.size(), object, {}});
    }

    // The path of the value being parsed: an open object's key, an open array's item count so far
    // (its items stack up to where the next open array's begin).
    JsonPath OpenPath() const {
        JsonPath path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            if (open_[i].object) {
                path = path / open_[i].key;
                continue;
            }
            // Example: in {"a": [1, [5, 6, [ the stack holds 1, 5, 6 and the two open arrays begin
            // at 0 and 1. When the third is opened, the first array's count is 1 - 0 and the
            // second's 3 - 1, so the path is /a/1/2.
            std::size_t end = items_.size();
            for (std::size_t j = i + 1; j < open_.size(); ++j) {
                if (!open_[j].object) {
                    end = open_[j].base;
                    break;
                }
            }
            path = path / (end - open_[i].base);
        }
        return path;
    }

    JsonValue ParseArray() {
        Enter(false);
        ++p_;
        const std::size_t base = items_.size();
        if (!Closes(']')) {
            do {
                SkipSpace();
                // The nested value is complete before the push, and any array inside it has cut
                // the stack back to its own base. So the entries from this array's base on are its
                // own items alone. After a trailing comma, ParseValue meets the bracket and fails.
                items_.push_back(ParseValue());
            } while (Continues(']'));
        }
        JsonValue v;
        v.kind_ = JsonValue::Kind::Array;
        v.items_ = MoveToArena(items_, base, v.size_);
        open_.pop_back();
        return v;
    }

    JsonValue ParseObject() {
        Enter(true);
        ++p_;
        const std::size_t base = members_.size();
        if (!Closes('}')) {
            do {
                SkipSpace();
                // Also where a trailing comma fails, as '}' is no key.
                if (p_ >= end_ || *p_ != '"') Fail("expected a key, got " + Found());
                const std::string_view key = ParseString();
                SkipSpace();
                if (p_ >= end_ || *p_ != ':') Fail("expected ':', got " + Found());
                ++p_;
                SkipSpace();
                // Set before the value is parsed, so that OpenPath can name this member if nesting
                // goes too deep inside it.
                open_.back().key = key;
                members_.push_back(JsonMember{key, ParseValue()});
            } while (Continues('}'));
        }
        // Sorted by key; of a repeated key the last one stays.
        const auto first = members_.begin() + static_cast<std::ptrdiff_t>(base);
        // Done once all members are in, since a push may move the stack and invalidate iterators.
        // The sort must be stable: {"b":1,"a":2,"b":3} becomes a:2, b:1, b:3, and the loop below,
        // keeping the last of each run of equal keys, leaves a:2, b:3.
        SortByKey(first, members_.end());
        auto out = first;
        for (auto it = first; it != members_.end(); ++it) {
            if (it + 1 != members_.end() && (it + 1)->key == it->key) continue;
            *out++ = *it;
        }
        // The dropped duplicates must go before MoveToArena, which takes everything up to the end
        // of the stack.
        members_.erase(out, members_.end());
        JsonValue v;
        v.kind_ = JsonValue::Kind::Object;
        v.members_ = MoveToArena(members_, base, v.size_);
        open_.pop_back();
        return v;
    }

    // Right after an opening bracket: true, past it, when `close` follows at once.
    bool Closes(char close) {
        SkipSpace();
        if (p_ >= end_ || *p_ != close) return false;
        ++p_;
        return true;
    }

    // After an item or member: true past a ',', false past `close`; anything else is an error.
    bool Continues(char close) {
        SkipSpace();
        // Steps past either character; only the result tells them apart.
        if (p_ < end_ && (*p_ == ',' || *p_ == close)) return *p_++ == ',';
        Fail(std::string("expected ',' or '") + close + "', got " + Found());
    }

    // The scratch stack's entries from `base` on, moved into the arena; `size` their count.
    template <class T>
    const T* MoveToArena(std::vector<T>& stack, std::size_t base, std::size_t& size) {
        size = stack.size() - base;
        // Null for an empty array or object; the copy then writes nothing.
        T* out = doc_.Allocate<T>(size);
        std::copy(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end(), out);
        // Gives the stack back to the enclosing value; its capacity stays for the next one.
        stack.resize(base);
        return out;
    }

    // Stable. Objects have a handful of members, often in order already: insertion sort, which
    // allocates nothing, unless there are many.
    static void SortByKey(std::vector<JsonMember>::iterator first, std::vector<JsonMember>::iterator last) {
        const auto before = [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; };
        if (last - first > 32) {
            std::stable_sort(first, last, before);
            return;
        }
        // Starts at the second member; an empty range starts at its end, so the loop does not run.
        for (auto it = first + (first != last); it < last; ++it) {
            JsonMember m = *it;
            auto hole = it;
            // Stops at an equal key as well, which keeps repeated keys in the order of the text.
            for (; hole != first && before(m, *(hole - 1)); --hole) *hole = *(hole - 1);
            *hole = m;
        }
    }

    // The string at p_ (an opening quote); escaped strings are decoded into the arena.
    std::string_view ParseString() {
        const char* start = ++p_;
        const auto* bytes = reinterpret_cast<const unsigned char*>(s_);
        const std::size_t size = static_cast<std::size_t>(end_ - s_);
        bool escaped = false;
        for (;;) {
            if (p_ >= end_) Fail("a string is not closed");
            const unsigned char c = static_cast<unsigned char>(*p_);
            // The common case first: plain ASCII needs no further check.
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
                ++p_;
                continue;
            }
            if (c == '"') break;
            if (c < 0x20) Fail("control character in a string (write it escaped)");
            if (c == '\\') {
                escaped = true;
                if (++p_ >= end_) Fail("a string is not closed");
                // Steps over the escaped character unseen, so that \" does not end the string;
                // Unescape judges whether the escape is valid.
                ++p_;
                continue;
            }
            const std::size_t n = Utf8Length(bytes, static_cast<std::size_t>(p_ - s_), size);
            if (n == 0) Fail("ill-formed UTF-8 in a string");
            p_ += n;
        }
        const std::string_view raw(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        // No copy: the view points into the document's text.
        if (!escaped) return raw;
        return Unescape(raw, start);
    }

    std::string_view Unescape(std::string_view raw, const char* start) {
        std::string out;
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                out += raw[i];
                continue;
            }
            // Back to the backslash, so that Fail reports the position of the bad escape; p_ is
            // set past the closing quote again after the loop.
            p_ = start + i;
            // In bounds: ParseString took each backslash together with the character after it, so
            // raw cannot end in a lone one.
            switch (raw[++i]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t code = Hex4(raw, i + 1);
                    // Leaves i on the last hex digit; the loop's own step moves past it.
                    i += 4;
                    if (code >= 0xDC00 && code <= 0xDFFF) Fail("a lone low surrogate in a \\u escape");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (i + 2 >= raw.size() || raw[i + 1] != '\\' || raw[i + 2] != 'u') {
                            Fail("a high surrogate without its low one in a \\u escape");
                        }
                        const std::uint32_t low = Hex4(raw, i + 3);
                        if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate without its low one in a \\u escape");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: Fail("unknown escape in a string");
            }
        }
        p_ = start + raw.size() + 1;
        char* text = doc_.Allocate<char>(out.size());
        std::memcpy(text, out.data(), out.size());
        return {text, out.size()};
    }

    // `at` is the index of the first digit in raw. The length check keeps an escape cut short by
    // the closing quote from reading beyond the string.
    std::uint32_t Hex4(std::string_view raw, std::size_t at) {
        if (at + 4 > raw.size()) Fail("a \\u escape needs four hex digits");
        std::uint32_t code = 0;
        for (std::size_t k = at; k < at + 4; ++k) {
            const char c = raw[k];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) Fail("a \\u escape needs four hex digits");
            code = code * 16 + static_cast<std::uint32_t>(d);
        }
        return code;
    }

    // Whole numbers are integers while they fit 64 bits (unsigned when not negative), else floats.
    JsonValue ParseNumber() {
        const char* start = p_;
        const auto digits = [this] {
            const char* from = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            return p_ - from;
        };
        if (*p_ == '-') ++p_;
        // A leading zero stands alone: of 012 only the 0 is taken, and the 1 is then refused as
        // unexpected text by the caller.
        if (p_ < end_ && *p_ == '0') {
            ++p_;
        } else if (digits() == 0) {
            Fail("expected a digit, got " + Found());
        }
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            whole = false;
            if (digits() == 0) Fail("expected a digit after '.', got " + Found());
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            whole = false;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (digits() == 0) Fail("expected a digit of the exponent, got " + Found());
        }
        JsonValue v;
        // A whole number that does not fit falls through to the float branch: 18446744073709551615
        // is still Unsigned, one more becomes a Float and may lose digits. Negative numbers try
        // the signed type.
        if (whole) {
            if (*start == '-') {
                if (std::from_chars(start, p_, v.integer_).ec == std::errc()) {
                    v.kind_ = JsonValue::Kind::Integer;
                    return v;
                }
            } else if (std::from_chars(start, p_, v.unsigned_).ec == std::errc()) {
                v.kind_ = JsonValue::Kind::Unsigned;
                return v;
            }
        }
        v.kind_ = JsonValue::Kind::Float;
        const auto [end, ec] = std::from_chars(start, p_, v.float_);
        // from_chars reports the same error at both ends of the range, so Huge decides: 1e-400
        // reads as zero, 1e400 is refused.
        if (ec == std::errc::result_out_of_range && !Huge(std::string_view(start, static_cast<std::size_t>(p_ - start)))) {
            v.float_ = 0.0;  // too small for a double: zero
        } else if (ec != std::errc() || end != p_ || !std::isfinite(v.float_)) {
            throw DataError(file_, "", "malformed JSON: number overflow parsing '" + std::string(start, p_) + "'");
        }
        return v;
    }

    JsonDocument& doc_;
    const std::string& file_;
    const char* s_;
    const char* end_;
    // The next byte to read; it stays between s_ and end_.
    const char* p_;
    // Shared by all open arrays, as members_ is by all open objects; each owns the entries from
    // its base up to the next one's.
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
    struct Open {
        // An index and not an iterator, because the stack may move as it grows.
        std::size_t base;  // of items_ or members_
        bool object;
        std::string_view key;  // an object's member being parsed
    };
    std::vector<Open> open_;
};

// Integer, Unsigned and Float are all "number" to the reader of an error message.
const char* JsonValue::TypeName() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Bool: return "boolean";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
        default: return "number";
    }
}

// Returns null when the key is missing; otherwise the pointer is into the document's arena.
const JsonValue* JsonValue::Find(std::string_view key) const {
    const auto members = Members();
    // Most objects have a handful of members: a scan, sizes first, beats halving.
    if (members.size() <= 8) {
        for (const JsonMember& m : members) {
            if (m.key.size() == key.size() && m.key == key) return &m.value;
        }
        return nullptr;
    }
    // Works because ParseObject sorted the members with the same comparison and left each key
    // once.
    const auto it = std::lower_bound(members.begin(), members.end(), key,
                                     [](const JsonMember& m, std::string_view k) { return m.key < k; });
    return it != members.end() && it->key == key ? &it->value : nullptr;
}

void* JsonDocument::AllocateBytes(std::size_t bytes) {
    // Rounds up so that the next allocation is aligned for any ordinary type: where that alignment
    // is 16, 20 bytes take 32.
    bytes = (bytes + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    // The rest of the old block is left unused. Blocks are not resized or moved, so pointers given
    // out earlier stay valid.
    if (used_ + bytes > capacity_) {
        capacity_ = std::max(kBlockBytes, bytes);
        blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[capacity_]));  // left uninitialised
        used_ = 0;
    }
    void* at = blocks_.back().get() + used_;
    used_ += bytes;
    return at;
}

template <class T>
T* JsonDocument::Allocate(std::size_t count) {
    // The arena releases raw bytes and runs no destructors, so a type that needs one would leak.
    static_assert(std::is_trivially_destructible_v<T>);
    if (count == 0) return nullptr;
    return static_cast<T*>(AllocateBytes(count * sizeof(T)));
}

JsonDocument JsonDocument::Parse(std::string text, const std::string& file) {
    JsonDocument doc;
    // On the heap, so the characters keep their address when the document is moved; a short string
    // held directly would carry them along and leave the views dangling.
    doc.text_ = std::make_unique<std::string>(std::move(text));
    JsonParser parser(doc, file);
    doc.root_ = parser.ParseRoot();
    return doc;
}

// Goes through text, so the result has the form of a parsed file: a signed 5 comes back as
// Unsigned, and a NaN or infinity as null, which is how dump writes it.
JsonDocument JsonDocument::From(const nlohmann::json& json) {
    // Text set by code may hold bytes that are not UTF-8: written as U+FFFD rather than refused.
    return Parse(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "<memory>");
}

// Fills `out` in place, reusing the storage of strings and arrays it already holds, for callers
// that convert into the same object repeatedly.
void ToJson(const JsonValue& v, nlohmann::json& out) {
    if (v.IsString() && out.is_string()) {
        out.get_ref<std::string&>().assign(v.Str());
    } else if (v.IsArray() && out.is_array()) {
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        // Items added here are null, so the recursion assigns them afresh; those already there are
        // reused where their type matches.
        items.resize(v.size_);
        for (std::size_t i = 0; i < v.size_; ++i) ToJson(v.items_[i], items[i]);
    } else {
        out = ToJson(v);  // scalars need no storage; objects are built afresh
    }
}

nlohmann::json ToJson(const JsonValue& v) {
    using Kind = JsonValue::Kind;
    switch (v.kind_) {
        case Kind::Null: return nullptr;
        case Kind::Bool: return v.bool_;
        case Kind::Integer: return v.integer_;
        case Kind::Unsigned: return v.unsigned_;
        case Kind::Float: return v.float_;
        case Kind::String: return std::string(v.Str());
        case Kind::Array: {
            // Made an array explicitly, so that an empty one stays [] and does not become null;
            // the object below likewise.
            nlohmann::json out = nlohmann::json::array();
            out.get_ref<nlohmann::json::array_t&>().reserve(v.size_);
            for (const JsonValue& item : v.Items()) out.push_back(ToJson(item));
            return out;
        }
        case Kind::Object: {
            nlohmann::json out = nlohmann::json::object();
            auto& object = out.get_ref<nlohmann::json::object_t&>();
            // Members come sorted: each goes at the end of the map.
            for (const JsonMember& m : v.Members()) object.emplace_hint(object.end(), std::string(m.key), ToJson(m.value));
            return out;
        }
    }
    return nullptr;
}

}  // namespace Engine
