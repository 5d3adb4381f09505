#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

namespace zrcm {

enum class ZRBufferKind : size_t { Response, Capability, Setting };

// The addresses of the texts that the ids of one stream have lent to the caller and not yet taken back. A
// caller may hand one id's text to another id, and it must not be mistaken there for the caller's own
// memory. Any thread may use it.
class CZRLentBuffers
{
public:
    void Add(const void* pText)
    {
        const std::lock_guard lock(m_mutex);
        m_texts.insert(pText);
    }

    void Remove(const void* pText)
    {
        const std::lock_guard lock(m_mutex);
        m_texts.erase(pText);
    }

    bool Contains(const void* pBuffer) const
    {
        const std::lock_guard lock(m_mutex);
        return m_texts.contains(pBuffer);
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_set<const void*> m_texts;
};

// The texts that an id has lent to the caller, one of each kind, entered in the stream's list while they
// are lent. It takes no lock of its own.
class CZRCallerBuffers
{
public:
    // Holding one keeps the text alive after it has been replaced or deleted.
    using Text = std::shared_ptr<std::string>;

    explicit CZRCallerBuffers(std::shared_ptr<CZRLentBuffers> streamBuffers)
        : m_streamBuffers(std::move(streamBuffers))
    {}
    CZRCallerBuffers(const CZRCallerBuffers&) = delete;
    CZRCallerBuffers& operator=(const CZRCallerBuffers&) = delete;
    ~CZRCallerBuffers()
    {
        for (const Text& text : m_texts)
            Forget(text);
    }

    // Replaces the earlier text of that kind, which is taken back.
    const Text& Lend(ZRBufferKind kind, std::string text)
    {
        auto lent = std::make_shared<std::string>(std::move(text));
        m_streamBuffers->Add(lent->data());
        Text& slot = m_texts.at(static_cast<size_t>(kind));
        Forget(slot);
        return slot = std::move(lent);
    }

    // Whether the buffer is a text that some id of the stream has lent out, this one or another.
    bool IsLentByStream(const void* pBuffer) const { return m_streamBuffers->Contains(pBuffer); }

    // False, with nothing freed, for a pointer that is none of the texts.
    bool Delete(const void* pBuffer)
    {
        for (Text& text : m_texts) {
            if (text && text->data() == pBuffer) {
                Forget(text);
                text.reset();
                return true;
            }
        }
        return false;
    }

private:
    void Forget(const Text& text)
    {
        if (text)
            m_streamBuffers->Remove(text->data());
    }

    const std::shared_ptr<CZRLentBuffers> m_streamBuffers;
    std::array<Text, 3> m_texts;
};

} // namespace zrcm
