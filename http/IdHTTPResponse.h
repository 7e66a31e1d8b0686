// Reading an answer: status line, header blocks (100 interim answers
// skipped), and the body in whichever framing the headers announce.
#pragma once

#include "http/IdHeaderList.h"
#include "http/IdTCPConnection.h"

#include <cstdint>
#include <functional>
#include <string>

struct TIdHTTPResponse {
    static constexpr std::size_t MaxHeaderLines = 255;

    std::string ResponseText;  // the whole status line
    int ResponseCode = -1;
    TIdHeaderList RawHeaders;      // at most MaxHeaderLines; the rest are read and dropped
    bool HeadersCutShort = false;  // the peer closed while headers were read

    std::string Connection;
    std::string ProxyConnection;
    std::string TransferEncoding;
    std::string Location;
    std::int64_t ContentLength = -1;
    bool HasContentLength = false;

    bool IsChunked() const;
};

// Second blank-separated token of the status line as a number, else -1.
int IdStatusCode(const std::string& statusLine);

// Reads status line and headers; `onHeaderBlock` sees every block read,
// the interim 100 blocks included. More than maxHeadBytes of head in all
// (line ends counted) fails with EIdResponseTooLarge.
void IdReadResponseHead(TIdTCPConnection& connection, TIdHTTPResponse& response,
                        const std::function<void(const TIdHeaderList&)>& onHeaderBlock,
                        std::size_t maxHeadBytes = TIdLimits().MaxHeadBytes);

// How strictly a body's framing is read. Lenient (pages read as text): a
// chunk-size line that does not parse ends the body as the last chunk would,
// and a close before a Content-Length body is complete just ends the body.
// Strict (bodies kept as files, where a garbled or cut-off body must not pass
// for a whole one): such a chunk-size line, or a chunk whose data is not
// followed by its line end, fails with EIdInvalidChunkSize, and a close
// before the Content-Length is reached fails with EIdBodyCutShort.
enum class TIdBodyFraming { Lenient, Strict };

// Reads the body the headers announce into `sink`. A body without length or
// chunking runs to the close and is whole there, however it is read.
void IdReadResponseBody(TIdTCPConnection& connection, const TIdHTTPResponse& response, const TIdByteSink& sink,
                        TIdBodyFraming framing = TIdBodyFraming::Lenient);
