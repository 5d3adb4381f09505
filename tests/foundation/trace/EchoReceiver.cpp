// Stands in for the log receiver. It passes its arguments, and then each record, to the mailslot "Echo".

#include "foundation/trace/ZRLogSender.h"

int main(int count, char** arguments)
{
    using namespace zrcm;

    CZRProcessCommunicator echo;
    CZRLogProcessCommunicator log;
    if (count < 3 || !echo.Open("Echo", false) ||
        !log.OpenLog(ZRLogType::Process, arguments[1], arguments[2], true))
        return 1;
    for (int i = 1; i < count; ++i)
        echo.Write(ZRAsBytes(arguments[i]));

    CZRLogSender::CreateReceiverMutex(ZRLogType::Process, arguments[1], arguments[2]);
    // It ends with the test's namespace.
    for (;;) {
        if (log.Read() == ZRChannelResult::Done)
            echo.Write(log.GetReceivedData());
    }
}
