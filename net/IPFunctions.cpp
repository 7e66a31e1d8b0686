/*
 * Turns an adapter query's result code into the adapter list or an exception, and supplies the
 * running system's query. GetAdapters calls the query once and passes any failure to
 * RaiseIpHlpError under the name GetAdaptersInfo.
 */
#include "net/IPFunctions.h"

#include "net/LinuxAdapters.h"
#include "net/NetMessages.h"

#include <cstring>

TAdapterList GetAdapters(IAdapterQuery& query)
{
    TAdapterList adapters;
    int systemError = 0;
    const std::uint32_t result = query.Query(adapters, systemError);
    if (result != IpHlpResult::Success)
        RaiseIpHlpError("GetAdaptersInfo", result, systemError);
    return adapters;
}

// NotSupported, InvalidParameter and NoData become EIpHlpError naming the function. Every other
// code, GeneralFailure and BufferOverflow included, becomes EOSError carrying systemError and its
// strerror text, or a generic text when systemError is 0.
void RaiseIpHlpError(const std::string& functionName, std::uint32_t code, int systemError)
{
    const std::vector<TMessage> function{TMessage::Value(functionName)};
    switch (code) {
    case IpHlpResult::NotSupported:
        throw EIpHlpError(NetMessage(TNetMessageId::FunctionNotSupported, function));
    case IpHlpResult::InvalidParameter:
        throw EIpHlpError(NetMessage(TNetMessageId::InvalidParameter, function));
    case IpHlpResult::NoData:
        throw EIpHlpError(NetMessage(TNetMessageId::NoAdapterInformation, function));
    default:
        break;
    }
    if (systemError == 0)
        throw EOSError(0, NetMessage(TNetMessageId::OsCallFailed));
    throw EOSError(systemError, NetMessage(TNetMessageId::SystemError, {TMessage::Value(std::to_string(systemError)),
                                                                        TMessage::Value(std::strerror(systemError))}));
}

std::unique_ptr<IAdapterQuery> MakeSystemAdapterQuery() { return std::make_unique<TLinuxAdapterQuery>(); }
