#pragma once
// The one error type for bad data files: it names the file and the JSON path of the bad value.
#include <stdexcept>
#include <string>

#include "engine/io/FieldError.h"
#include "engine/io/JsonPath.h"

namespace Engine {

class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string path, const std::string& what)
        : std::runtime_error(Format(file, path, what)), file_(std::move(file)), path_(std::move(path)), message_(what) {}
    DataError(std::string file, const JsonPath& path, const std::string& what)
        : DataError(std::move(file), path.ToString(), what) {}
    // A bad value read at `path`: the error's own path continues it.
    DataError(std::string file, const JsonPath& path, const FieldError& e)
        : DataError(std::move(file), path.ToString() + e.at, e.what) {}

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    // What is wrong, without the file and the path.
    const std::string& Message() const { return message_; }

    static std::string Format(const std::string& file, const std::string& path, const std::string& what) {
        std::string text = file.empty() ? std::string("<memory>") : file;
        if (!path.empty()) text += ": " + path;
        return text + ": " + what;
    }

private:
    std::string file_;
    std::string path_;  // JSON pointer, e.g. "/objects/3/components/0/speed"
    std::string message_;
};

}  // namespace Engine
