#pragma once

#include <gmock/gmock.h>

#include "app/player/app.h"
#include "framework/container/icontainer.h"
#include "platform/codec/plain_value.h"
#include "support/engine/stage.h"

namespace App {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// The application-wide services in their container on a running engine, over the stand-ins unless a test has put its
/// own SDK in first.
class ServicesFixture : public testing::Test {
protected:
    struct Entry {
        std::string Name;
        PlainMap Properties;

        std::string Text(std::string_view key) const { return Properties.At(key).ToText().value_or("none"); }
    };

    ServicesFixture();

    /// Makes the services with these remote values, and steps until the configuration is initialised.
    void Start(const PlainMap& remoteConfig = {}, bool consent = true);
    static void GiveConsent();

    template <class T>
    T& Get() const {
        return *Services->Resolve<T>();
    }

    void SetPaused(bool paused);

    /// What a stand-in has recorded since the last `ForgetRecords`: all of it, or that of one name.
    static std::vector<Entry> Recorded(std::string_view service, std::string_view name = {});
    static std::vector<std::string> RecordedNames(std::string_view service);
    static void ForgetRecords();

    Stage World;
    IContainer* Services = nullptr;
};

}  // namespace App
