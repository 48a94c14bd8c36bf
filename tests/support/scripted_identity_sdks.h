/*
 * Scripts two identity SDKs whose answers are posted to the main thread, so a caller gets them
 * after its request has returned, not inside it. A test calls `Install`, which registers a new
 * shared instance with `Sdk`, then sets fields on the returned reference to choose the answers.
 * That reference doesn't own the instance, so it dangles once the last shared pointer is gone.
 */
#pragma once

#include "base/main_thread.h"
#include "platform/sdk/advertising_id_sdk.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/social_sdk.h"

namespace Velmor::Testing {

/// An advertising id of the test's choice.
struct ScriptedAdvertisingId : IAdvertisingIdSdk {
    static ScriptedAdvertisingId& Install(std::string id) {
        const auto sdk = std::make_shared<ScriptedAdvertisingId>();
        sdk->Id = std::move(id);
        Sdk<IAdvertisingIdSdk>::Set(sdk);
        return *sdk;
    }

    void RequestAdvertisingId(Callback<const std::string&> answer, std::chrono::milliseconds) override {
        // `Silent` is read at the time of the request, so clearing it later releases nothing:
        // stored callbacks wait until the test calls them.
        if (Silent) return Unanswered.push_back(answer);
        // The id is copied now, so changing `Id` before the queue runs doesn't alter this answer.
        MainThread::Post([answer, id = Id] { answer(id); });
    }

    std::string Id;
    /// While it is set, the test answers.
    bool Silent = false;
    std::vector<Callback<const std::string&>> Unanswered;
};

/// A social network at which the player can log in, unless the test sets `LoginError`.
struct ScriptedSocial : ISocialSdk, Object {
    static ScriptedSocial& Install() {
        const auto sdk = std::make_shared<ScriptedSocial>();
        Sdk<ISocialSdk>::Set(sdk);
        return *sdk;
    }

    bool IsInitialized() const override { return Initialized; }
    bool IsLoggedIn() const override { return LoggedIn; }
    std::string ApiAddress() const override { return "http://localhost/api/"; }
    void ReportActivation() override { ++Activations; }

    std::optional<SocialAccessToken> CurrentAccessToken() const override {
        return LoggedIn ? std::optional(Token) : std::nullopt;
    }

    void Init(Callback<> done) override {
        Later([this, done] {
            Initialized = true;
            done();
        });
    }

    void LogIn(const std::vector<std::string>& permissions, Answer answer) override {
        Permissions = permissions;
        Later([this, answer] {
            // `LoginError` is read when the action runs, not at the request. With "denied", the
            // answer carries "denied" and `LoggedIn` becomes false, even if an earlier login had
            // succeeded.
            LoggedIn = LoginError.empty();
            answer({.Error = LoginError});
        });
    }

    void RequestJson(const std::string& path, const OrderedMap<std::string, std::string>& form,
                     Answer answer) override {
        JsonRequests.push_back(path);
        // Path and form are flattened into one string to compare: "me" with `fields` set to "id"
        // is logged as "me fields=id".
        for (const auto& [key, value] : form) JsonRequests.back() += " " + key + "=" + value;
        Later([this, answer] { answer(Profile); });
    }

    void RequestLaunchLink(Answer answer) override {
        Later([this, answer] { answer({.Text = AppLink}); });
    }

    bool Initialized = false;
    bool LoggedIn = false;
    std::string LoginError;
    SocialAccessToken Token{"social-7", "social-access-token"};
    SocialResult Profile{R"({"id": "social-7", "first_name": "Ada", "last_name": "Mason"})"};
    std::string AppLink;

    std::vector<std::string> Permissions;
    std::vector<std::string> JsonRequests;
    int Activations = 0;

private:
    // Actions capture a raw `this`, so the callback is built with the object as well as the
    // action.
    void Later(auto action) { MainThread::Post(Callback<>(this, action)); }
};

}  // namespace Velmor::Testing
