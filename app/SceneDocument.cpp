/*
 * Loads a scene file, lets callers edit its JSON tree and writes it back in place. The constructor
 * keeps the text, the stat record and the layout; Set changes the tree and Text renders it in that
 * layout. Save compares the file on disk with the kept text and record, writes a temporary file,
 * compares again and renames. The kept copies are never refreshed, so they describe the file as it
 * was before the first Save.
 */
#include "app/SceneDocument.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace App {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what);
}

std::string SystemError() { return std::generic_category().message(errno); }

// The content of `file`; false when it cannot be read.
bool ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// No write permission at all counts as read-only, for root too (which access() lets write anything).
void CheckWritable(const fs::path& file, const struct stat& st) {
    if ((st.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0)
        Fail(file, "the file is read-only: nothing written (make it writable to edit it)");
}

}  // namespace

SceneDocument::Json SceneDocument::Rounded(Json value) {
    if (value.is_number_float()) {
        // 1.23456 becomes 1.2346. A tiny negative such as -0.00001 rounds to -0.0, which compares
        // equal to 0.0 and is replaced by it on the next line.
        const double r = std::round(value.get<double>() * kDecimals) / kDecimals;
        return r == 0.0 ? 0.0 : r;
    }
    for (auto& item : value) item = Rounded(item);
    return value;
}

SceneDocument::SceneDocument(fs::path file) : file_(std::move(file)) {
    std::error_code error;
    if (!fs::exists(file_, error)) Fail(file_, "no such file");
    if (!fs::is_regular_file(file_, error)) Fail(file_, "not a file");
    // The stat record is taken before the text is read, so a write slipping in between can show up
    // in CheckUnchanged as a different time or size.
    if (::stat(file_.c_str(), &stat_) != 0 || !ReadText(file_, read_)) Fail(file_, "cannot read it");
    CheckWritable(file_, stat_);
    try {
        root_ = Json::parse(read_);
    } catch (const Json::parse_error& e) {
        Fail(file_, std::string("malformed JSON: ") + e.what());
    }
    if (!root_.is_object() || !root_.contains("objects") || !root_["objects"].is_array())
        Fail(file_, "/objects: a scene file is an object with a list of \"objects\"");

    // The indentation of the first indented line.
    if (const auto newline = read_.find('\n'); newline != std::string::npos && newline + 1 < read_.size()) {
        const char c = read_[newline + 1];
        if (c == ' ' || c == '\t') {
            indentChar_ = c;
            // For a file starting with a brace, a newline and two spaces, the newline is at 1 and
            // the next text at 4: 4 - 1 - 1 gives 2.
            indent_ = static_cast<int>(read_.find_first_not_of(c, newline + 1) - newline - 1);
        }
    }
    finalNewline_ = read_.empty() || read_.back() == '\n';
}

void SceneDocument::Set(Json& node, const std::string& key, Json value) {
    // A new key goes to the end of the object, as ordered_json keeps insertion order. The node
    // must belong to this document's tree, since Save writes nothing but root_.
    node[key] = std::move(value);
    changed_ = true;
}

// dump() ends without a newline, so the one the file had is added back.
std::string SceneDocument::Text() const { return root_.dump(indent_, indentChar_) + (finalNewline_ ? "\n" : ""); }

void SceneDocument::CheckUnchanged() const {
    struct stat now {};
    if (::stat(file_.c_str(), &now) != 0) {
        if (errno == ENOENT) Fail(file_, "the file was deleted while the edit ran: it is not written again");
        Fail(file_, "cannot read it: " + SystemError());
    }
    CheckWritable(file_, now);
    std::string text;
    // Device and inode tell of a file replaced by another of the same name. The text is read only
    // when the whole stat record agrees, and catches a rewrite of equal size that kept the old
    // time.
    if (now.st_dev != stat_.st_dev || now.st_ino != stat_.st_ino || now.st_size != stat_.st_size ||
        !SameTime(now.st_mtim, stat_.st_mtim) || !ReadText(file_, text) || text != read_)
        Fail(file_, "the file changed while the edit ran: it is left as it is now (run the edit again)");
}

void SceneDocument::Save() const {
    const std::string text = Text();
    CheckUnchanged();
    std::string temp = (file_.parent_path().empty() ? fs::path(".") : file_.parent_path()).string() + "/." +
                       file_.filename().string() + ".XXXXXX";
    // mkstemp fills in the six X in place, so temp holds the real name from here on. Being in the
    // same folder keeps the later rename within one file system.
    const int fd = mkstemp(temp.data());
    if (fd < 0) Fail(file_, "cannot write a temporary file beside it: " + SystemError());
    // Callers build the message before close and unlink run, so errno still belongs to the step
    // that failed. Fail throws, so no call of abandon returns.
    const auto abandon = [&](const std::string& what) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(file_, what);
    };
    for (std::size_t done = 0; done < text.size();) {
        // write() may take only part of the text; done moves on by what was taken, and a call
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon("cannot write it: " + SystemError());
        done += static_cast<std::size_t>(n);
    }
    // The replacement keeps the file's mode and, where it may, its owner.
    if (::fchmod(fd, stat_.st_mode & 07777) != 0) abandon("cannot keep its mode: " + SystemError());
    // Asks for a change of owner only when the file's user or group differs from the process's
    // own, because an ordinary user may be refused it.
    if ((stat_.st_uid != ::geteuid() || stat_.st_gid != ::getegid()) && ::fchown(fd, stat_.st_uid, stat_.st_gid) != 0)
        abandon("cannot keep its owner and group (" + std::to_string(stat_.st_uid) + ":" + std::to_string(stat_.st_gid) +
                "): nothing written");
    // Synced before the rename, so that a crash does not leave the scene's name on content that
    // had not reached the disk.
    if (::fsync(fd) != 0) abandon("cannot write it: " + SystemError());
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        Fail(file_, "cannot write it: " + SystemError());
    }
    try {
        // Writing and syncing take time in which another program may have saved or deleted the
        // file. On a mismatch the temporary file goes and the error is passed on.
        CheckUnchanged();  // once more, right before the rename
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    std::error_code error;
    // Replaces the name in one step: a reader opening the file gets either the old content or the
    // new.
    fs::rename(temp, file_, error);
    if (error) {
        ::unlink(temp.c_str());
        Fail(file_, "cannot replace it: " + error.message());
    }
}

}  // namespace App
