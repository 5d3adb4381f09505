#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace zrcm {

enum class ZRBufferKind : size_t { Response, Capability, Setting };

// The texts that an id has lent to the caller, one of each kind. It takes no lock.
class CZRCallerBuffers
{
public:
    // Holding one keeps the text alive after it has been replaced or deleted.
    using Text = std::shared_ptr<std::string>;

    // Replaces the earlier text of that kind.
    const Text& Lend(ZRBufferKind kind, std::string text)
    {
        return m_texts.at(static_cast<size_t>(kind)) = std::make_shared<std::string>(std::move(text));
    }

    bool Owns(const void* pBuffer) const
    {
        return std::ranges::any_of(m_texts,
                                   [&](const Text& text) { return text && text->data() == pBuffer; });
    }

    // False, with nothing freed, for a pointer that is none of the texts.
    bool Delete(const void* pBuffer)
    {
        for (Text& text : m_texts) {
            if (text && text->data() == pBuffer) {
                text.reset();
                return true;
            }
        }
        return false;
    }

private:
    std::array<Text, 3> m_texts;
};

} // namespace zrcm
