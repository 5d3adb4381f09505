/*
 * Tests HTTP carried in datagrams, with a scripted peer in place of the socket. The instance sends
 * its body in slices, follows the location named in a reply, fetches the response range by range
 * and then closes the exchange, or aborts it when something fails. The peer records each datagram
 * written and queues the replies from the matching line of its script, so a test can check both
 * the result and the requests. The last tests use the session class directly, to see how its ids
 * are chosen and compared.
 */
#include "foundation/bytes/ZRByteArray.h"
#include "foundation/stream/ZRStream.h"
#include "modules/webservice/http/ZRHTTPUDPSession.h"
#include "modules/webservice/http/ZRMDHTTPUDP.h"
#include "support/Failures.h"
#include "support/Framework.h"
#include "support/Lab.h"

#include <list>
#include <set>

namespace zrcm {
namespace {

// The outer Fake is the caller that posts the body, and the inner one is the socket whose writes
// the script answers.
constexpr std::string_view kMapping = R"(
    <ModuleMapping>
      <Instance name="Post" module="Fake">
        <Instance name="HTTP" module="ZRMDHTTPUDP">
          <Const name="requestURI" value="/ws"/>
          <Const name="contentType" value="application/soap+xml"/>
          <Const name="toMACAddress" value="a0:b1"/>
          <Instance name="Socket" module="Fake"/>
        </Instance>
      </Instance>
    </ModuleMapping>)";

// In a reply, "QUERY" stands for the query of the request that it answers.
std::string Reply(int status, const std::string& fields = {}, const std::string& body = {})
{
    // The length is taken from the body, so a test that wants a wrong one has to replace it in the
    // finished text.
    return "HTTP/1.1 " + std::to_string(status) +
           " Reason\r\ncontent-location: /?QUERY\r\ncontent-length: " + std::to_string(body.size()) + "\r\n" +
           fields + "\r\n" + body;
}

std::string Part(const std::string& range, const std::string& body)
{
    return Reply(206, "content-range: bytes " + range + "\r\n", body);
}

std::string Replaced(std::string_view text, std::string_view old, std::string_view replacement)
{
    CZRString result(text);
    result.Replace(old, replacement);
    return std::string(result);
}

std::string Between(const std::string& text, std::string_view before, std::string_view after)
{
    // Gives an empty string when the start is missing. When just the end is missing, find returns
    // npos and everything up to the end of the text is given.
    const size_t start = text.find(before);
    if (start == text.npos)
        return {};
    const std::string rest = text.substr(start + before.size());
    return rest.substr(0, rest.find(after));
}

const std::string kOk = Reply(200);
// Names /r as the place for the rest of the exchange. Summarize relies on that path to tell a
// download or a close from a slice.
const std::string kSeeOther = Reply(303, "location: /r\r\n");
const std::string kTimeout = "EZRTimeoutException";

// An HTTP instance whose socket answers each request with the datagrams of the script's next line.
class ScriptedPeer
{
public:
    using Script = std::vector<std::vector<std::string>>;

    ScriptedPeer()
    {
        framework.Add<CZRMDHTTPUDP>("ZRMDHTTPUDP").Load({kMapping});
        framework.fake.onWrite = [this](ZRBytesView datagram) {
            const size_t index = requests.size();
            const std::string query = Between(requests.emplace_back(ZRAsText(datagram)), "?", " ");
            // A request beyond the end of the script gets no reply, just like one whose line is
            // empty.
            for (const std::string& reply :
                 index < script.size() ? script[index] : std::vector<std::string>())
                framework.fake.QueueReply(ZRAsBytes(Replaced(reply, "QUERY", query)));
        };
    }

    // Posts the bodies through one instance. Returns the last response, or the text of the exception.
    std::string Post(const std::vector<std::string>& bodies = {"x"}, std::string_view method = "Post")
    {
        CZRByteArray response;
        framework.fake.onCall = [&](CZRModuleInstance& parent) {
            CZRModuleInstance& http = *parent.PrepareFirstChild();
            // The bodies go through the same instance one after the other, which lets a test see
            // whether one exchange affects the next.
            for (const std::string& body : bodies) {
                http.GetSendStream().Open(ZR_OPEN_WRITE);
                http.GetSendStream().WriteText(body);
                http.CallMethod(method);
            }
            // A call can succeed without a response, and then the result stays empty.
            if (http.GetRecvStream().GetSize() > 0)
                response.ReadStream(http.GetRecvStream());
        };
        const std::string failure = test::FailureText([&] { framework.Run("Post"); });
        // An empty result therefore means that there was neither an exception nor a response body.
        return failure.empty() ? std::string(ZRAsText(response.Bytes())) : failure;
    }

    // The requests in short: "slice", "range 0-", "ack 0-1/4", "close" or "abort".
    std::string Summary() const
    {
        std::string summary;
        for (const std::string& request : requests)
            summary += (summary.empty() ? "" : ", ") + Summarize(request);
        return summary;
    }

    test::Framework framework;
    Script script;
    std::vector<std::string> requests;

private:
    static std::string Summarize(const std::string& request)
    {
        // The line break in front ties the name to the start of a line. Without it, the search for
        // "range: bytes " further down would also match inside "content-range: bytes ".
        const std::string contentRange = Between(request, "\ncontent-range: bytes ", "\r");
        // Both kinds of GET go to the same place. An acknowledgement names the range it has
        // received in content-range, and a request for more uses range.
        if (request.starts_with("GET /r?"))
            return contentRange.empty() ? "range " + Between(request, "\nrange: bytes ", "\r")
                                        : "ack " + contentRange;
        // Has to come before the next check, because an abort may go to either path and would
        // otherwise be taken for a close or a slice.
        if (Between(request, "&info=", " ") == "1")
            return "abort";
        return request.starts_with("POST /r?") ? "close" : "slice";
    }
};

// A session is named after the hardware address of a link.
class HTTPUDP : public testing::Test
{
protected:
    HTTPUDP() { m_lab.AddNetwork(); }

private:
    test::Lab m_lab;
};

TEST(HTTPUDPWithoutALink, FailsBeforeSending)
{
    // Does without the fixture and so without its network. No session id can be made, and the call
    // fails with nothing sent.
    ScriptedPeer peer;
    EXPECT_EQ(peer.Post(), "EZRInvalidParamException");
    EXPECT_EQ(peer.Summary(), "");
}

TEST_F(HTTPUDP, SendsTheMessagesOfAnExchange)
{
    ScriptedPeer peer;
    // One line for each request: the slice, the first range, the acknowledgement and the close.
    // The 206 brings "ab" as bytes 0-1 of 3, and the 200 brings the last byte.
    peer.script = {
        {kSeeOther}, {Part("0-1/3", "ab")}, {Reply(200, "content-type: text/xml\r\n", "c")}, {kOk}};
    EXPECT_EQ(peer.Post(), "abc");
    EXPECT_EQ(peer.framework.Text("contentType"), "text/xml");

    const std::string cid = Between(peer.requests.at(0), "&cid=", "&");
    // The client id starts with exactly twelve lower-case hexadecimal digits, followed by some
    // other character.
    EXPECT_EQ(cid.find_first_not_of("0123456789abcdef"), 12U);
    const std::string query = "?ver=1.00&sid=a0:b1&cid=" + cid + "&info=0 HTTP/1.1\r\n";
    // Compared byte by byte: the fields are in alphabetical order, the host is empty, and requests
    // without a body still state a length of 0.
    const std::vector<std::string> expected = {
        "POST /ws" + query +
            "content-length: 1\r\ncontent-range: bytes 0-0/1\r\ncontent-type: application/soap+xml\r\nhost:\r\n\r\nx",
        "GET /r" + query + "content-length: 0\r\nhost:\r\nrange: bytes 0-\r\n\r\n",
        "GET /r" + query + "content-length: 0\r\ncontent-range: bytes 0-1/3\r\nhost:\r\n\r\n",
        "POST /r" + query + "content-length: 0\r\nhost:\r\n\r\n",
    };
    EXPECT_EQ(peer.requests, expected);
}

TEST_F(HTTPUDP, FillsEachDatagramWithASlice)
{
    std::string body;
    // Each number is the offset at which it stands, so a slice put in the wrong place changes the
    // text.
    while (body.size() < 3000)
        body += std::to_string(body.size());
    ScriptedPeer peer;
    // Both 200 and 206 let the next slice go out.
    peer.script = {{kOk}, {Reply(206)}, {kOk}, {kOk}};
    EXPECT_EQ(peer.Post({body}), "") << "no location was named";

    ASSERT_EQ(peer.requests.size(), 4U);
    std::string received;
    for (const std::string& request : peer.requests) {
        // The bytes collected so far give the offset at which the next slice must start. After 800
        // bytes, for example, its range has to begin with "800-".
        const std::string range = std::to_string(received.size());
        received += request.substr(request.find("\r\n\r\n") + 4);
        EXPECT_EQ(Between(request, "bytes ", "/"), range + "-" + std::to_string(received.size() - 1));
        EXPECT_LE(request.size(), 1024U);
    }
    EXPECT_EQ(received, body);
    // The header takes up part of the 1024 bytes, so a slice's length has three digits. Room was
    // kept for a fourth, which leaves one byte unused.
    EXPECT_EQ(peer.requests[2].size(), 1023U) << "only the length is narrower than it was measured";
}

TEST_F(HTTPUDP, GivesTheExactBodyOrNone)
{
    // Together the three replies make "abcde": two bytes, two bytes, and a last one that comes
    // with status 200.
    const std::string head = Part("0-1/5", "ab");
    const std::string middle = Part("2-3/5", "cd");
    const std::string tail = Reply(200, "", "e");
    // The request's own query already says info=0. The added pair repeats the name with 1, by
    // which the peer ends the exchange.
    const std::string endsExchange = Replaced(head, "QUERY", "QUERY&info=1");
    // All but the last must be passed over. They are noise, come from another session or version,
    // or have a broken length or type. Were one of them accepted, the result would be "e" or "?"
    // instead of "real".
    const std::vector<std::string> strays = {
        "",
        "noise",
        Replaced(tail, "QUERY", "QUERY&cid=other"),
        Replaced(tail, "QUERY", "QUERY&sid=other"),
        Replaced(tail, "QUERY", "QUERY&ver=1.01"),
        Replaced(tail, "QUERY", "QUERY&info"),
        Replaced(tail, "?QUERY", ""),
        Replaced(tail, "length: 1", "length: -5"),
        Replaced(tail, "length: 1", "length: 2"),
        Reply(200, "content-type: a/b/c\r\n", "?"),
        Reply(200, "", "real"),
    };
    // In "duplicates" a second copy of the head is still waiting when bytes 0-1 are acknowledged,
    // and another follows the middle part. Both are dropped, so the result is "abcde" and not
    // "ababcde". In "location late" the answer to the abort names the location, and the exchange
    // goes on from there.
    const struct
    {
        std::string_view name;
        ScriptedPeer::Script script;
        // The whole body, the text of an exception, or nothing. A part such as "ab" must not come
        // back when the rest is lost.
        std::string result;
        // A 503 or 416 makes the instance ask for the same range again. With an unknown total it
        // sends no acknowledgement and asks for "2-" instead.
        std::string_view requests;
    } cases[] = {
        {"silence", {}, kTimeout, "slice, abort"},
        {"slice lost", {{}, {kOk}}, kTimeout, "slice, abort"},
        {"location late", {{}, {kSeeOther}, {tail}, {kOk}}, "e", "slice, abort, range 0-, close"},
        {"slice refused", {{Reply(500)}, {Reply(500)}}, "", "slice, abort"},
        {"download refused", {{kSeeOther}, {Reply(500)}, {Reply(500)}, {kOk}}, "", "slice, range 0-, abort"},
        {"range lost", {{kSeeOther}, {}, {kOk}}, "", "slice, range 0-, abort"},
        {"peer gone", {{kSeeOther}, {head}}, kTimeout, "slice, range 0-, ack 0-1/5, abort"},
        {"close lost", {{kSeeOther}, {tail}, {}, {kOk}}, "", "slice, range 0-, close, abort"},
        {"peer ends it", {{kSeeOther}, {endsExchange}}, "", "slice, range 0-"},
        {"not ready",
         {{kSeeOther}, {Reply(503)}, {Reply(416)}, {tail}, {kOk}},
         "e",
         "slice, range 0-, range 0-, range 0-, close"},
        {"unknown total",
         {{kSeeOther}, {Part("0-1/*", "ab")}, {tail}, {kOk}},
         "abe",
         "slice, range 0-, range 2-, close"},
        {"duplicates",
         {{kSeeOther}, {head, head}, {middle, head}, {tail}, {middle, kOk}},
         "abcde",
         "slice, range 0-, ack 0-1/5, ack 2-3/5, close"},
        {"gap", {{kSeeOther}, {middle}, {kOk}}, "", "slice, range 0-, abort"},
        {"range longer than its bytes",
         {{kSeeOther}, {Part("0-3/5", "ab")}, {kOk}},
         "",
         "slice, range 0-, abort"},
        {"cut datagram",
         {{kSeeOther}, {head.substr(0, head.size() - 1)}, {kOk}},
         "",
         "slice, range 0-, abort"},
        {"strays", {{kSeeOther}, strays, {kOk}}, "real", "slice, range 0-, close"},
    };
    for (const auto& [name, script, result, requests] : cases) {
        // A new peer for each case, so that no queued reply or session is carried into the next.
        ScriptedPeer peer;
        peer.script = script;
        EXPECT_EQ(peer.Post(), result) << name;
        EXPECT_EQ(peer.Summary(), requests) << name;
    }
}

TEST_F(HTTPUDP, GivesUpOnAPeerThatIsNeverReady)
{
    ScriptedPeer peer;
    peer.framework.params.GetParam("timeout", true)->SetLong(300);
    peer.script.assign(100, {Reply(503)});
    // The first line has to name the location, or the download that the other lines refuse would
    // not begin.
    peer.script[0] = {kSeeOther};
    EXPECT_EQ(peer.Post(), kTimeout);
    // How many ranges are asked for within 300 ms varies, so just the closing abort is checked.
    EXPECT_TRUE(peer.Summary().ends_with(", abort")) << peer.Summary();
}

TEST_F(HTTPUDP, StartsEachExchangeAfresh)
{
    ScriptedPeer peer;
    // The first exchange uses three lines. The second is refused with a 500, and its result must
    // be empty and not the "old" of the first.
    peer.script = {{kSeeOther}, {Reply(200, "", "old")}, {kOk}, {Reply(500)}, {kOk}};
    EXPECT_EQ(peer.Post({"first", "second"}), "");
    EXPECT_EQ(peer.Summary(), "slice, range 0-, close, slice, abort");
}

TEST_F(HTTPUDP, TakesSettingsFromTheCallAndTheTarget)
{
    ScriptedPeer peer;
    CZRModuleParamCollection& params = peer.framework.params;
    // The empty parameter hides the mapping's "/ws", and the request then goes to "/".
    params.GetParam("requestURI", true)->SetString("");
    params.GetParam("toMACAddressPath", true)->SetString("MAC");
    params.GetParam("contentTypePath", true)->SetString("Type");
    params.GetParam("addContentType", true)->SetBool(true);
    params.GetParam("timeout", true)->SetInt(0); // not a long, and so ignored
    // The property is empty but still wins over the mapping's "a0:b1", which gives the bare
    // "&sid=" below.
    peer.framework.Set("MAC", CZRVariant(""));
    peer.framework.Set("Type", CZRVariant("text/x-mine"));
    peer.script = {{kOk}};
    EXPECT_EQ(peer.Post(), "");
    EXPECT_TRUE(peer.requests.at(0).starts_with("POST /?ver=1.00&sid=&cid="));
    EXPECT_EQ(Between(peer.requests.at(0), "content-type: ", "\r"), "text/x-mine");

    // A thousand characters of path and the header fields leave no room for a body in 1024 bytes.
    params.GetParam("requestURI")->SetString(std::string(1000, 'u'));
    EXPECT_EQ(peer.Post(), "EZRNullObjectException");
    // An empty body succeeds without sending anything.
    EXPECT_EQ(peer.Post({""}), "");
    // The method's name is case-sensitive.
    EXPECT_TRUE(peer.Post({"x"}, "post").starts_with("EZRUnsupportedException"));
    // The one slice comes from the first post, so none of the three after it sent a datagram.
    EXPECT_EQ(peer.Summary(), "slice");
}

TEST_F(HTTPUDP, LetsTheFirstReplyExtendTheSessionId)
{
    CZRHTTPUDPSession session("a0:b1");
    const std::string own = "/?" + session.MakeQuery(false);
    const auto accepts = [&](const std::string& sid) {
        // The second SID stands in for the one in the session's own query. Its name is in
        // capitals, so names are compared without regard to case.
        return session.Accept(CZRHTTPUDPSession::checkSessionQuery(own + "&SID=" + sid).value());
    };
    EXPECT_FALSE(accepts("a0"));
    // An extension has to begin with a colon. "a0:b12" just continues the last part and is another
    // id.
    EXPECT_FALSE(accepts("a0:b12"));
    EXPECT_TRUE(accepts("A0:B1:7"));
    // The first accepted reply has fixed the longer id, so the short one that the session started
    // with no longer fits.
    EXPECT_FALSE(accepts("a0:b1"));
    EXPECT_TRUE(accepts("a0:b1:7"));
    // Later requests spell the id as the reply did, in capitals, though "a0:b1:7" is accepted too.
    EXPECT_EQ(Between(session.MakeQuery(false), "&sid=", "&"), "A0:B1:7");
}

TEST_F(HTTPUDP, GivesSimultaneousSessionsDifferentClientIds)
{
    // The list keeps all the sessions alive at once and doesn't move them as it grows.
    std::list<CZRHTTPUDPSession> sessions;
    std::set<std::string> queries;
    // More than 256, so a counter of a single byte would repeat itself.
    while (sessions.size() < 300)
        queries.insert(sessions.emplace_back("sid").MakeQuery(false));
    // The set drops equal queries. As the session id is the same for all, equal sizes mean that no
    // client id occurred twice.
    EXPECT_EQ(queries.size(), sessions.size());
}

} // namespace
} // namespace zrcm
