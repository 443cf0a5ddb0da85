// Any body to any of the API's paths gives a response with a status and a
// JSON body, never a crash; what reaches the desk is what the body said.
#include "HttpApi.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A desk that takes everything and keeps nothing.
class AnyDesk final : public IPageDesk {
public:
    DeskResult Submit(const DeskSubmission& submission) override
    {
        if (submission.to.empty())
            std::abort();
        DeskResult result;
        result.ids.assign(submission.to.size(), 1);
        return result;
    }
    DeskResult SubmitAlerts(const AlertNotification& notification, const std::string& to, const std::string&) override
    {
        if (to.empty())
            std::abort();
        DeskResult result;
        result.duplicates = notification.alerts.size();
        return result;
    }
    std::optional<DeskPage> Get(std::int64_t id, std::string&) override
    {
        DeskPage page;
        page.id = id;
        page.text = "\xff\xfe"; // no UTF-8: the response must still be JSON
        return page;
    }
    bool List(std::optional<PageState>, std::vector<DeskPage>& pages, std::string&) override
    {
        pages.resize(2);
        return true;
    }
    CancelResult Cancel(std::int64_t, const std::string&) override { return CancelResult::NotWaiting; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the request, the rest is its body.
    static const char* const kRoutes[][2] = {
        {"POST", "/v1/pages"}, {"POST", "/v1/alertmanager"}, {"GET", "/v1/pages"},
        {"GET", "/v1/pages/7"}, {"DELETE", "/v1/pages/7"},   {"GET", "/v1/pages/"},
    };
    const auto& route = kRoutes[data[0] % (sizeof kRoutes / sizeof kRoutes[0])];
    AnyDesk desk;
    HttpRequest request;
    request.method = route[0];
    request.path = route[1];
    request.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    request.query["to"] = "x";
    if (data[0] & 0x80)
        request.query["state"] = request.body.substr(0, 8);
    const HttpResponse response = HandleHttpRequest(desk, request);
    if (response.status < 200 || response.status > 599)
        std::abort();
    if (nlohmann::json::parse(response.body, nullptr, false).is_discarded())
        std::abort();
    return 0;
}
