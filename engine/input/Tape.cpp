/*
 * Converts input tapes between their text form and the Tape structure. Load reads a file and hands
 * its text to Parse, which runs a Parser once over it. The Parser cuts each line into tokens and
 * uses the first to decide whether the line sets a header value or adds a timed entry; a malformed
 * line ends the run with an exception carrying the file and line number. ToText goes the other way
 * through the Append helpers, whose spelling has to stay in step with what the Parser accepts.
 */
#include "engine/input/Tape.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#include <fmt/format.h>

namespace Engine::Input {
namespace {

// The carriage return counts as a space, so lines ending in CRLF give the same tokens as lines
// ending in LF. The newline is absent because Run has already split on it.
constexpr std::string_view kSpaces = " \t\r\v\f";
// Recorded frame times are clamped far below this; a longer frame is not a frame.
constexpr double kMaxFrameTime = 1.0;

// Holds views of the text and the file name, not copies, so both must outlive Run. The line
// counter and the tape build up as lines are read, which makes an instance good for one run.
class Parser {
public:
    Parser(std::string_view text, std::string_view fileName)
        : text_(text), fileName_(fileName.empty() ? std::string_view("<tape>") : fileName) {}

    Tape Run() {
        std::size_t start = 0;
        // The comparison includes the end so that a last line without a newline is handled like
        // the others. For "a\n" (size 2) the passes start at 0 and 2, the second seeing an empty
        // line; start then becomes 3 and the loop stops.
        while (start <= text_.size()) {
            const std::size_t end = std::min(text_.find('\n', start), text_.size());
            ++lineNumber_;
            ParseLine(text_.substr(start, end - start));
            start = end + 1;
        }
        // Lines with dt may stand in any order in the file, but ScriptedSource searches this list
        // by frame and ToText walks it once from the front. Events are left unsorted, because
        // their file order decides the delivery order of entries due together.
        std::stable_sort(tape_.frameTimes.begin(), tape_.frameTimes.end(),
                         [](const FrameTime& a, const FrameTime& b) { return a.frame < b.frame; });
        return std::move(tape_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(fmt::format("{}:{}: {}", fileName_, lineNumber_, what));
    }

    void Tokenize(std::string_view line) {
        tokens_.clear();
        // Cuts the comment off before splitting, so '#' ends the line even in the middle of a
        // word. Without one, find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::size_t at = line.find_first_not_of(kSpaces);
        while (at != std::string_view::npos) {
            const std::size_t end = std::min(line.find_first_of(kSpaces, at), line.size());
            tokens_.push_back(line.substr(at, end - at));
            at = line.find_first_not_of(kSpaces, end);
        }
    }

    template <class T>
    static std::optional<T> Number(std::string_view token) {
        T value{};
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // The whole token has to be used up, so "12x" is rejected rather than read as 12. Values
        // out of range for T fail too, and from_chars takes no leading '+', so "+5" is no number
        // here.
        if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
        // from_chars also reads "inf" and "nan", which would otherwise get into coordinates and
        // times.
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) return std::nullopt;
        }
        return value;
    }

    // Decides only whether a word starting with f or t is meant as a trigger. "f-3" passes and
    // then fails as a bad frame, which is a clearer message than the "unknown command" that "foo"
    // gets.
    static bool LooksNumeric(std::string_view rest) {
        return !rest.empty() && (std::isdigit(static_cast<unsigned char>(rest[0])) || rest[0] == '-' ||
                                 rest[0] == '+' || rest[0] == '.');
    }

    // Exactly `count` arguments after the command token at index 1.
    void ExpectArguments(std::size_t count, std::string_view what) const {
        // The 2 stands for the trigger and the command. "f12 down 270" has 3 tokens where 4 are
        // needed, so it fails with "'down' needs x and y".
        if (tokens_.size() < 2 + count) Fail(fmt::format("'{}' needs {}", tokens_[1], what));
        if (tokens_.size() > 2 + count) Fail(fmt::format("unexpected '{}' after '{}'", tokens_[2 + count], tokens_[1]));
    }

    float Coordinate(std::string_view token, const char* axis) const {
        const auto value = Number<float>(token);
        if (!value) Fail(fmt::format("bad {} '{}' (expected a number)", axis, token));
        return *value;
    }

    void ParseSize() {
        if (tokens_.size() < 3) Fail("'size' needs a width and a height");
        if (tokens_.size() > 3) Fail(fmt::format("unexpected '{}' after 'size'", tokens_[3]));
        // Lines are counted from 1, so 0 means that no size has been read yet. The line is noted
        // only after both numbers have passed.
        if (sizeLine_ != 0) Fail(fmt::format("size given twice (first on line {})", sizeLine_));
        const auto width = Number<int>(tokens_[1]);
        const auto height = Number<int>(tokens_[2]);
        if (!width || *width <= 0) Fail(fmt::format("bad width '{}' (expected a positive integer)", tokens_[1]));
        if (!height || *height <= 0) Fail(fmt::format("bad height '{}' (expected a positive integer)", tokens_[2]));
        tape_.size = glm::ivec2(*width, *height);
        sizeLine_ = lineNumber_;
    }

    void ParseSeed() {
        if (tokens_.size() < 2) Fail("'seed' needs a number");
        if (tokens_.size() > 2) Fail(fmt::format("unexpected '{}' after 'seed'", tokens_[2]));
        if (seedLine_ != 0) Fail(fmt::format("seed given twice (first on line {})", seedLine_));
        const auto seed = Number<std::uint32_t>(tokens_[1]);
        if (!seed) Fail(fmt::format("bad seed '{}' (expected an integer from 0 to 4294967295)", tokens_[1]));
        tape_.seed = *seed;
        seedLine_ = lineNumber_;
    }

    int KeyCode(std::string_view token) const {
        // Letters are folded to lower case, so "R" and "r" both give 114. A single digit is not a
        // letter: "5" means key code 5, not the code of the character '5'.
        if (token.size() == 1 && std::isalpha(static_cast<unsigned char>(token[0])))
            return std::tolower(static_cast<unsigned char>(token[0]));
        const auto code = Number<int>(token);
        if (!code || *code <= 0) Fail(fmt::format("bad key '{}' (expected a letter or a positive key code)", token));
        return *code;
    }

    void ParseLine(std::string_view line) {
        Tokenize(line);
        if (tokens_.empty()) return;
        const std::string_view head = tokens_[0];
        if (head == "size") return ParseSize();
        if (head == "seed") return ParseSeed();

        TapeEvent entry;
        // Tokenize produces no empty tokens, so the head has at least one character and both
        // substr(1) and head[0] are valid. A bare "f" leaves an empty rest, which LooksNumeric
        // turns down.
        const std::string_view rest = head.substr(1);
        if (head[0] == 'f' && LooksNumeric(rest)) {
            const auto frame = Number<int>(rest);
            if (!frame || *frame < 0) Fail(fmt::format("bad frame '{}' (expected f and a frame number from 0)", head));
            entry.trigger = TapeEvent::Trigger::Frame;
            entry.frame = *frame;
        } else if (head[0] == 't' && LooksNumeric(rest)) {
            const auto time = Number<double>(rest);
            if (!time || *time < 0) Fail(fmt::format("bad time '{}' (expected t and seconds from 0)", head));
            entry.trigger = TapeEvent::Trigger::Time;
            entry.time = *time;
        } else {
            Fail(fmt::format("unknown command '{}'", head));
        }
        if (tokens_.size() < 2) Fail(fmt::format("missing command after '{}'", head));

        const std::string_view command = tokens_[1];
        using Kind = InputEvent::Kind;
        if (command == "down" || command == "move" || command == "up") {
            ExpectArguments(2, "x and y");
            // The enclosing test admits just three words, so the last branch can only be "up".
            entry.event.kind = command == "down"   ? Kind::PointerDown
                               : command == "move" ? Kind::PointerMove
                                                   : Kind::PointerUp;
            entry.event.position = {Coordinate(tokens_[2], "x"), Coordinate(tokens_[3], "y")};
        } else if (command == "key") {
            ExpectArguments(1, "a key (a letter or a key code)");
            entry.event.kind = Kind::KeyDown;
            entry.event.key = KeyCode(tokens_[2]);
        } else if (command == "focus") {
            ExpectArguments(1, "'lost' or 'gained'");
            if (tokens_[2] != "lost" && tokens_[2] != "gained")
                Fail(fmt::format("bad focus '{}' (expected 'lost' or 'gained')", tokens_[2]));
            entry.event.kind = tokens_[2] == "lost" ? Kind::FocusLost : Kind::FocusGained;
        } else if (command == "dt") {
            ExpectArguments(1, "a frame time in seconds");
            if (entry.trigger != TapeEvent::Trigger::Frame) Fail("'dt' needs a frame (f...), not a time");
            const auto dt = Number<double>(tokens_[2]);
            if (!dt || *dt < 0 || *dt > kMaxFrameTime)
                Fail(fmt::format("bad frame time '{}' (expected seconds from 0 to {})", tokens_[2], kMaxFrameTime));
            // insert reports false when the frame is already in the set, which catches a repeat
            // wherever it stands in the file. This keeps at most one frame time per frame, as the
            // later lookup by frame expects.
            if (!timedFrames_.insert(entry.frame).second)
                Fail(fmt::format("frame time of frame {} given twice", entry.frame));
            tape_.frameTimes.push_back({entry.frame, *dt});
            // A frame time goes into its own list, so the method returns here before the entry
            // could be added as an event.
            return;
        } else {
            Fail(fmt::format("unknown command '{}'", command));
        }
        tape_.events.push_back(entry);
    }

    std::string_view text_;
    std::string_view fileName_;
    int lineNumber_ = 0;
    int sizeLine_ = 0;
    int seedLine_ = 0;
    // Views into text_, refilled for each line; the vector keeps its capacity between lines.
    std::vector<std::string_view> tokens_;
    std::unordered_set<int> timedFrames_;  // frames with a dt line
    Tape tape_;
};

template <class T>
void AppendNumber(std::string& out, T value) {
    // The longest shortest-form double takes 24 characters, so the buffer has room for each type
    // written here.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest exact form
    out.append(buffer, result.ptr);
}

void AppendTrigger(std::string& out, const TapeEvent& entry) {
    if (entry.trigger == TapeEvent::Trigger::Frame) {
        out += 'f';
        AppendNumber(out, entry.frame);
    } else {
        out += 't';
        AppendNumber(out, entry.time);
    }
}

void AppendFrameTime(std::string& out, const FrameTime& frameTime) {
    out += 'f';
    AppendNumber(out, frameTime.frame);
    out += " dt ";
    AppendNumber(out, frameTime.dt);
    out += '\n';
}

void AppendEvent(std::string& out, const TapeEvent& entry) {
    AppendTrigger(out, entry);
    const InputEvent& event = entry.event;
    // Key and focus entries end their own line and return. The three pointer kinds break out
    // instead and share the code below that writes x and y.
    switch (event.kind) {
        case InputEvent::Kind::PointerDown: out += " down "; break;
        case InputEvent::Kind::PointerMove: out += " move "; break;
        case InputEvent::Kind::PointerUp: out += " up "; break;
        case InputEvent::Kind::KeyDown:
            out += " key ";
            // Only lower-case letters are written as letters, because KeyCode folds case when
            // reading. Key 82 ('R') goes out as "82" and comes back as 82; written as "R" it would
            // come back as 114.
            if (event.key >= 'a' && event.key <= 'z')
                out += static_cast<char>(event.key);
            else
                AppendNumber(out, event.key);
            out += '\n';
            return;
        case InputEvent::Kind::FocusLost: out += " focus lost\n"; return;
        case InputEvent::Kind::FocusGained: out += " focus gained\n"; return;
    }
    AppendNumber(out, event.position.x);
    out += ' ';
    AppendNumber(out, event.position.y);
    out += '\n';
}

}  // namespace

Tape Tape::Parse(std::string_view text, std::string_view fileName) { return Parser(text, fileName).Run(); }

Tape Tape::Load(const std::filesystem::path& file) {
    std::error_code error;
    // On some systems a folder can be opened as a stream and fails only when read, so it is ruled
    // out first to give a clear message.
    if (std::filesystem::is_directory(file, error))
        throw std::runtime_error(fmt::format("{}: cannot read the tape: it is a folder", file.string()));
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error(
            fmt::format("{}: cannot read the tape: {}", file.string(), std::generic_category().message(errno)));
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) throw std::runtime_error(fmt::format("{}: cannot read the tape", file.string()));
    // The temporary strings live until Parse returns, which is as long as the Parser's views need
    // them. The resulting tape holds no views.
    return Parse(text.str(), file.string());
}

std::string Tape::ToText() const {
    std::string out;
    if (size) {
        out += "size ";
        AppendNumber(out, size->x);
        out += ' ';
        AppendNumber(out, size->y);
        out += '\n';
    }
    if (seed) {
        out += "seed ";
        AppendNumber(out, *seed);
        out += '\n';
    }
    // Frame times go just before the first event of a later frame, so a recorded tape reads in
    // frame order.
    std::size_t nextTime = 0;
    // Events keep their stored order, and frame times are slotted in between. With times for
    // frames 0 to 3 and one event at frame 2, the times of 0, 1 and 2 come first, then the event,
    // then the time of 3 from the loop at the end. Entries triggered by time have no frame to
    // compare, so they pull no frame times forward.
    for (const TapeEvent& entry : events) {
        while (entry.trigger == TapeEvent::Trigger::Frame && nextTime < frameTimes.size() &&
               frameTimes[nextTime].frame <= entry.frame)
            AppendFrameTime(out, frameTimes[nextTime++]);
        AppendEvent(out, entry);
    }
    while (nextTime < frameTimes.size()) AppendFrameTime(out, frameTimes[nextTime++]);
    return out;
}

}  // namespace Engine::Input
