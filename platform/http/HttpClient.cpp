/*
 * Checks the address, passes form posts to a back end and brings the answer back to the main
 * thread. PostForm wraps the caller's callback in a function that posts to the queue, and both
 * refusals and back-end replies go through it, so a back end may reply at once or from another
 * thread.
 */
#include "platform/http/HttpClient.h"

#include <cctype>
#include <string_view>

#include "platform/MainThreadQueue.h"

namespace platform {
namespace {
HttpResponse Failed(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}
}  // namespace

bool HttpClient::IsHttps(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

void HttpClient::PostForm(const std::string& url, const FormFields& fields,
                          std::function<void(const HttpResponse&)> onDone) {
    // Holds the queue and not the client, so a late reply needs only the queue to be alive.
    auto deliver = [queue = &mainThread_, onDone = std::move(onDone)](HttpResponse response) {
        queue->Post(0, [onDone, response = std::move(response)] {
            if (onDone) onDone(response);
        });
    };
    if (!IsHttps(url)) {
        deliver(
            Failed("refused: only https:// addresses are sent (" + (url.empty() ? "no address" : url) + ")"));
        return;
    }
    SendPostForm(url, fields, std::move(deliver));
}

void NoNetworkHttpClient::SendPostForm(const std::string&, const FormFields&,
                                       std::function<void(HttpResponse)> reply) {
    reply(Failed("this build has no HTTP back end; nothing was sent"));
}

void RecordingHttpClient::SendPostForm(const std::string& url, const FormFields& fields,
                                       std::function<void(HttpResponse)> respond) {
    requests.push_back({url, fields});
    respond(reply);
}

}  // namespace platform
