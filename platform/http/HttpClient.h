#pragma once
// The HTTP client the game posts through. Only HTTPS leaves the app: PostForm refuses any other
// address before a back end sees it. The default back end sends nothing and answers with an error.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class MainThreadQueue;

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    bool ok = false;  // a reply came (any status)
    int status = 0;
    std::string body;
    std::string error;  // why no reply came
};

class HttpClient {
public:
    explicit HttpClient(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
    virtual ~HttpClient() = default;

    // onDone runs on the main thread, on a later frame, with the reply or the error.
    void PostForm(const std::string& url, const FormFields& fields,
                  std::function<void(const HttpResponse&)> onDone);
    static bool IsHttps(const std::string& url);

protected:
    // Gets only HTTPS addresses; calls `reply` once, on the main thread or not.
    virtual void SendPostForm(const std::string& url, const FormFields& fields,
                              std::function<void(HttpResponse)> reply) = 0;

private:
    MainThreadQueue& mainThread_;
};

class NoNetworkHttpClient : public HttpClient {
public:
    using HttpClient::HttpClient;

protected:
    void SendPostForm(const std::string& url, const FormFields& fields,
                      std::function<void(HttpResponse)> reply) override;
};

// For tests: notes every request that reached the back end and answers with `reply`.
class RecordingHttpClient : public HttpClient {
public:
    using HttpClient::HttpClient;
    struct Request {
        std::string url;
        FormFields fields;
    };
    std::vector<Request> requests;
    HttpResponse reply{true, 200, "", ""};

protected:
    void SendPostForm(const std::string& url, const FormFields& fields,
                      std::function<void(HttpResponse)> reply) override;
};

}  // namespace platform
