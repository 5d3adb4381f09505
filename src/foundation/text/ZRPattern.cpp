/*
 * Compiles a pattern to a small program of steps and runs that over a text, byte by byte. Parser
 * reads the pattern into a tree of nodes, Emit flattens the tree into m_steps with the byte sets
 * beside it in m_sets, and Matches explores the program without changing it. The tree lives only
 * during Compile; the steps refer to each other and to the sets by index.
 */
#include "foundation/text/ZRPattern.h"

#include <charconv>
#include <utility>

namespace zrcm {
namespace {

// Bounds that keep a hostile pattern from taking the stack or the memory.
constexpr size_t kDeepestNesting = 64;
// Holds for one count. Nested counts multiply, as in "(a{1000}){1000}", so kMostSteps is needed as
// well.
constexpr uint32_t kMostRepeats = 1000;
constexpr size_t kMostSteps = 1 << 16;

bool IsWordByte(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

struct CZRPattern::Node
{
    enum class Kind { Bytes, Sequence, Choice, Repeat };

    Kind kind = Kind::Sequence;
    ByteSet bytes{};
    // A Repeat has exactly one child and a Choice at least two; a Sequence may have none and then
    // matches the empty text.
    std::vector<Node> children{};
    uint32_t least = 1;
    uint32_t most = 1;
    bool isUnbounded = false;
};

// Reads the pattern by descent: a choice of sequences of repeated atoms.
class CZRPattern::Parser
{
public:
    explicit Parser(std::string_view pattern) : m_pattern(pattern) {}

    std::optional<Node> Parse()
    {
        std::optional<Node> root = ParseChoice(0);
        // A stray ")" ends the outermost choice early, so unread text here means a malformed
        // pattern.
        if (!root || !IsAtEnd())
            return std::nullopt;
        return root;
    }

private:
    bool IsAtEnd() const { return m_position == m_pattern.size(); }
    char Peek() const { return IsAtEnd() ? '\0' : m_pattern[m_position]; }

    bool Take(char c)
    {
        if (IsAtEnd() || m_pattern[m_position] != c)
            return false;
        ++m_position;
        return true;
    }

    std::optional<Node> ParseChoice(size_t depth)
    {
        // Depth grows by one for each open group: 64 nested groups pass and the 65th is refused.
        // This also bounds the recursion of Emit over the finished tree.
        if (depth > kDeepestNesting)
            return std::nullopt;
        Node choice{.kind = Node::Kind::Choice};
        do {
            std::optional<Node> sequence = ParseSequence(depth);
            if (!sequence)
                return std::nullopt;
            choice.children.push_back(std::move(*sequence));
        } while (Take('|'));
        if (choice.children.size() == 1)
            return std::move(choice.children.front());
        return choice;
    }

    std::optional<Node> ParseSequence(size_t depth)
    {
        Node sequence{.kind = Node::Kind::Sequence};
        // The "|" or ")" is left unread for the caller. An empty alternative, as in "a|", gives an
        // empty sequence.
        while (!IsAtEnd() && Peek() != '|' && Peek() != ')') {
            std::optional<Node> atom = ParseAtom(depth);
            if (!atom || !ParseRepetition(*atom))
                return std::nullopt;
            sequence.children.push_back(std::move(*atom));
        }
        return sequence;
    }

    std::optional<Node> ParseAtom(size_t depth)
    {
        const char c = m_pattern[m_position++];
        switch (c) {
        case '(': {
            if (Take('?') && !Take(':'))
                return std::nullopt;
            std::optional<Node> group = ParseChoice(depth + 1);
            if (!group || !Take(')'))
                return std::nullopt;
            return group;
        }
        case '[': return ParseClass();
        case '.': {
            Node any{.kind = Node::Kind::Bytes};
            any.bytes.set();
            any.bytes.reset('\n');
            any.bytes.reset('\r');
            return any;
        }
        case '\\': {
            const std::optional<char> escaped = ParseEscaped();
            if (!escaped)
                return std::nullopt;
            return OneByte(*escaped);
        }
        // A repetition mark with nothing to repeat ends here, such as the second "*" of "a**"; a
        // brace or an anchor meant as text needs a backslash.
        case ')':
        case '*':
        case '+':
        case '?':
        case '{':
        case '}':
        case '^':
        case '$': return std::nullopt;
        default: return OneByte(c);
        }
    }

    // Only a mark can be escaped: the letter escapes of other syntaxes mean classes that this one lacks.
    std::optional<char> ParseEscaped()
    {
        if (IsAtEnd() || IsWordByte(Peek()))
            return std::nullopt;
        return m_pattern[m_position++];
    }

    std::optional<Node> ParseClass()
    {
        Node set{.kind = Node::Kind::Bytes};
        const bool isNegated = Take('^');
        // "[]" gives a set that no byte matches and "[^]" one that every byte matches, since a "]"
        // closes the class even in first place.
        while (!Take(']')) {
            const std::optional<char> first = ParseClassByte();
            if (!first)
                return std::nullopt;
            char last = *first;
            // A "-" just before the closing bracket is a literal: "[a-]" takes "a" and "-".
            if (Peek() == '-' && m_position + 1 < m_pattern.size() && m_pattern[m_position + 1] != ']') {
                ++m_position;
                const std::optional<char> end = ParseClassByte();
                // Compared unsigned, as bytes from 0x80 up may be negative as char.
                if (!end || static_cast<uint8_t>(*end) < static_cast<uint8_t>(*first))
                    return std::nullopt;
                last = *end;
            }
            // The counter is wider than a byte so that a range ending at 255 can finish.
            for (uint32_t byte = static_cast<uint8_t>(*first); byte <= static_cast<uint8_t>(last); ++byte)
                set.bytes.set(byte);
        }
        if (isNegated)
            set.bytes.flip();
        return set;
    }

    std::optional<char> ParseClassByte()
    {
        if (IsAtEnd())
            return std::nullopt;
        const char c = m_pattern[m_position++];
        return c == '\\' ? ParseEscaped() : c;
    }

    bool ParseRepetition(Node& atom)
    {
        uint32_t least = 1;
        uint32_t most = 1;
        bool isUnbounded = false;
        if (Take('?'))
            least = 0;
        else if (Take('*'))
            least = 0, isUnbounded = true;
        else if (Take('+'))
            isUnbounded = true;
        else if (Take('{')) {
            if (!ParseCount(least))
                return false;
            most = least;
            // "{3}" gives 3 to 3, "{2,}" gives 2 and more, "{2,5}" gives 2 to 5.
            if (Take(',')) {
                if (Peek() < '0' || Peek() > '9')
                    isUnbounded = true;
                else if (!ParseCount(most))
                    return false;
            }
            if (!Take('}') || most < least)
                return false;
        } else
            return true;
        // A lazy repetition matches the same texts.
        Take('?');
        // The new node is complete, with the old atom moved in as its child, before the assignment
        // overwrites `atom`.
        atom = Node{.kind = Node::Kind::Repeat,
                    .children = {std::move(atom)},
                    .least = least,
                    .most = most,
                    .isUnbounded = isUnbounded};
        return true;
    }

    bool ParseCount(uint32_t& count)
    {
        const char* pFirst = m_pattern.data() + m_position;
        const char* pEnd = m_pattern.data() + m_pattern.size();
        const auto [pLast, error] = std::from_chars(pFirst, pEnd, count);
        if (error != std::errc() || count > kMostRepeats)
            return false;
        m_position += static_cast<size_t>(pLast - pFirst);
        return true;
    }

    static Node OneByte(char c)
    {
        Node node{.kind = Node::Kind::Bytes};
        node.bytes.set(static_cast<uint8_t>(c));
        return node;
    }

    std::string_view m_pattern;
    size_t m_position = 0;
};

std::optional<CZRPattern> CZRPattern::Compile(std::string_view pattern)
{
    const std::optional<Node> root = Parser(pattern).Parse();
    if (!root)
        return std::nullopt;
    CZRPattern compiled;
    compiled.Emit(*root);
    compiled.Append(Op::Accept);
    // Once over the limit the program stays over it, so one that Emit left incomplete is refused
    // here.
    if (compiled.m_steps.size() > kMostSteps)
        return std::nullopt;
    return compiled;
}

uint32_t CZRPattern::Append(Op op, uint32_t argument)
{
    m_steps.push_back({op, argument});
    return Here() - 1;
}

uint32_t CZRPattern::Here() const
{
    return static_cast<uint32_t>(m_steps.size());
}

// Stops adding steps once there are too many, which Compile then refuses.
void CZRPattern::Emit(const Node& node)
{
    if (m_steps.size() > kMostSteps)
        return;
    switch (node.kind) {
    case Node::Kind::Bytes:
        m_sets.push_back(node.bytes);
        Append(Op::Byte, static_cast<uint32_t>(m_sets.size() - 1));
        break;
    case Node::Kind::Sequence:
        for (const Node& child : node.children)
            Emit(child);
        break;
    case Node::Kind::Choice: {
        // "a|b" becomes 0 Fork to 3, 1 Byte a, 2 Jump to 4, 3 Byte b, with the next step at 4. The
        // jumps wait in `exits` because their target is known only after the last alternative.
        std::vector<uint32_t> exits;
        for (size_t i = 0; i + 1 < node.children.size(); ++i) {
            const uint32_t fork = Append(Op::Fork);
            Emit(node.children[i]);
            exits.push_back(Append(Op::Jump));
            // Steps are patched by index, as Append can move the vector's storage.
            m_steps[fork].argument = Here();
        }
        Emit(node.children.back());
        for (const uint32_t exit : exits)
            m_steps[exit].argument = Here();
        break;
    }
    case Node::Kind::Repeat: EmitRepeat(node); break;
    }
}

// Writes the required copies one after another, then a loop or the optional copies. "a+" becomes 0
// Byte a, 1 Fork to 4, 2 Byte a, 3 Jump to 1. "a{1,3}" becomes 0 Byte a, 1 Fork to 5, 2 Byte a, 3
// Fork to 5, 4 Byte a: each fork can leave the whole repetition.
void CZRPattern::EmitRepeat(const Node& node)
{
    const Node& repeated = node.children.front();
    for (uint32_t i = 0; i < node.least; ++i)
        Emit(repeated);
    if (node.isUnbounded) {
        const uint32_t loop = Append(Op::Fork);
        Emit(repeated);
        Append(Op::Jump, loop);
        m_steps[loop].argument = Here();
        return;
    }
    std::vector<uint32_t> skips;
    // Emit adds nothing once the program is too big, but the forks would go on without this check.
    for (uint32_t i = node.least; i < node.most && m_steps.size() <= kMostSteps; ++i) {
        skips.push_back(Append(Op::Fork));
        Emit(repeated);
    }
    for (const uint32_t skip : skips)
        m_steps[skip].argument = Here();
}

// Whether the end of the text is reachable from the first step: each pair of a step and a place in the text
// is visited once, which bounds the work and ends the loops of repetitions that match nothing.
bool CZRPattern::Matches(std::string_view text) const
{
    const size_t places = text.size() + 1;
    std::vector<bool> isVisited(m_steps.size() * places);
    std::vector<std::pair<uint32_t, size_t>> pending{{0, 0}};
    while (!pending.empty()) {
        const auto [index, place] = pending.back();
        pending.pop_back();
        if (isVisited[index * places + place])
            continue;
        isVisited[index * places + place] = true;
        const Step& step = m_steps[index];
        switch (step.op) {
        case Op::Byte:
            // The cast keeps bytes from 0x80 up in the range 0 to 255 that the set takes.
            if (place < text.size() && m_sets[step.argument].test(static_cast<uint8_t>(text[place])))
                pending.emplace_back(index + 1, place + 1);
            break;
        case Op::Fork:
            pending.emplace_back(step.argument, place);
            pending.emplace_back(index + 1, place);
            break;
        case Op::Jump: pending.emplace_back(step.argument, place); break;
        case Op::Accept:
            // An early Accept ends only this path: for "a|ab" and the text "ab" the first
            // alternative stops at place 1, and the second is still pending and gets to place 2.
            if (place == text.size())
                return true;
            break;
        }
    }
    return false;
}

} // namespace zrcm
