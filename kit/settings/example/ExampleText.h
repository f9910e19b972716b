#pragma once
// Base of the sample settings assets: one text field.
#include <string>

#include "engine/io/Asset.h"

namespace Zelmaron::Service::Example {

class ExampleText : public Engine::Asset {
public:
    std::string Text;

protected:
    explicit ExampleText(std::string text) : Text(std::move(text)) {}
};

}  // namespace Zelmaron::Service::Example
