// What a helper beside the program answers (and what the program sends it), on any
// bytes: decoding never faults, and whatever decodes is encoded and decoded again to
// the same message, so nothing a misbehaving helper writes can leave half a reply.
#include "FuzzSupport.h"

#include "online/PostHelperMessages.h"
#include "stats/StatsWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);

    StatsReply reply;
    if (decodeStatsReply(input, reply)) {
        StatsReply again;
        Fuzz::check(decodeStatsReply(encodeStatsReply(reply), again), "a statistics answer decodes again");
        Fuzz::check(encodeStatsReply(again) == encodeStatsReply(reply), "a statistics answer is stable");
    }

    StatsRequest request;
    if (decodeStatsRequest(input, request)) {
        StatsRequest again;
        Fuzz::check(decodeStatsRequest(encodeStatsRequest(request), again), "a statistics request decodes again");
        Fuzz::check(encodeStatsRequest(again) == encodeStatsRequest(request), "a statistics request is stable");
    }

    if (const std::optional<PostOutcome> outcome = decodePostOutcome(input)) {
        const std::optional<PostOutcome> again = decodePostOutcome(encodePostOutcome(*outcome));
        Fuzz::check(again.has_value(), "a post answer decodes again");
        Fuzz::check(encodePostOutcome(*again) == encodePostOutcome(*outcome), "a post answer is stable");
    }

    if (const std::optional<PostRequest> post = decodePostRequest(input)) {
        const std::optional<PostRequest> again = decodePostRequest(encodePostRequest(*post));
        Fuzz::check(again.has_value(), "a post request decodes again");
        Fuzz::check(encodePostRequest(*again) == encodePostRequest(*post), "a post request is stable");
    }
    return 0;
}
