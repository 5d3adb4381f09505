#pragma once

#include <map>
#include <string>

namespace zrcm::test {

// An XML text and the binary parts behind it, packed and unpacked by the library's MIME functions.
struct Package
{
    std::string xml;
    std::map<std::string, std::string> parts;

    static Package Split(const std::string& text);
    std::string Join() const;
};

} // namespace zrcm::test
