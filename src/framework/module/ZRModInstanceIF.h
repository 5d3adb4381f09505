#pragma once

namespace zrcm {

class CZRModuleInstance;
class CZRModuleParamCollection;
class IZRStream;

// A protocol's verdict on the packet that its transport read last.
enum class ZRCM_PACKET_STATUS {
    // The answer that the request waited for.
    Accepted = 0,
    // No answer to this request.
    Unrelated = 1,
    // An answer to this request that is passed over: an error reply, or one from another device.
    PassedOver = 2,
};

// A module's object for one instance of one call. `instance` is the `CZRModuleInstance` that it serves and
// `params` that instance's own collection; both outlive the object.
class IZRModInstanceIF
{
public:
    virtual ~IZRModInstanceIF() = default;

    // Called once, first. The default creates the child instances. Of the call's context, `params` holds only
    // the controller and the target yet.
    virtual void CreateInstance(CZRModuleInstance& instance, CZRModuleParamCollection& params);

    // Does the work that `params.GetMethodName()` names, with no framework lock held.
    virtual void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) = 0;

    // Called once, after the children's, and from any thread, so possibly during `CallMethod`, whose thread
    // may be changing `params`. The instance is already marked stopped. It makes a call in progress end soon,
    // and joins the object's own threads; those never stop or release their own instance tree.
    virtual void Stop(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/) {}

    // Called once, last, after the children's. It follows `Stop`, unless the tree could not be built. The
    // target may be gone by now.
    virtual void DestroyInstance(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/) {}

    // What a transport offers its parent. The defaults raise `EZRUnsupportedException`.
    virtual IZRStream& GetSendStream();
    virtual IZRStream& GetRecvStream();
    virtual void SetLastPacketStatus(ZRCM_PACKET_STATUS status);

    // True when the transport talks to one host and the packet read last came from another host, or from
    // another port than the one it talks to. A broadcast or multicast knows no strangers.
    virtual bool IsLastPacketFromStranger() const { return false; }
};

} // namespace zrcm
