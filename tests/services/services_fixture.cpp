#include "services_fixture.h"

#include "app/player/dravo_user_attributes.h"
#include "base/text.h"
#include "engine/application.h"
#include "engine/scene/scenes.h"
#include "framework/container/composition_root.h"
#include "platform/sdk/analytics_journal.h"
#include "platform/storage/data_folder.h"
#include "services/ads/ad_service.h"
#include "services/consent/att_initializer.h"
#include "services/consent/policy_service.h"
#include "services/notifications/notifications_service.h"

namespace App {
namespace {

class ServicesContainer : public RootContainer {
    void Register() override {
        DIService().Register<AppConfig>();
        DIService().Register<AnalyticsService>().AsImplementedInterfaces();
        DIService().Register<IAdService, AdService>();
        DIService().Register<NotificationsService>();
        DIService().Register<PolicyService>();
    }

    void Resolve() override {
        const auto analytics = DIContainer().Resolve<AnalyticsService>();
        DIContainer().Resolve<PolicyService>();
        DIContainer().Resolve<NotificationsService>();
        DIContainer().Resolve<IAdService>();
        PersistentValuesService::CreateWithStaticDravoApi(std::make_shared<DravoUserAttributes>(), analytics);
    }
};

}  // namespace

ServicesFixture::ServicesFixture() : World({.Languages = {{"en", "English", {"en"}}}}) {}

void ServicesFixture::Start(const PlainMap& remoteConfig, bool consent) {
    PutFile(DataFolder::Path() / "remote_config.json", ToJson(remoteConfig));
    if (consent) GiveConsent();

    Node& node = Scenes::Root().AddChild("Root", false);
    node.AddComponent<CompositionRoot>().RootContainers = {node.AddComponent<ServicesContainer>()};
    node.SetActive(true);
    Services = &CompositionRoot::Instance->GetContainer();
    ASSERT_TRUE(World.StepUntil([&] { return Get<AppConfig>().Initialized(); }));
}

void ServicesFixture::GiveConsent() {
    Scenes::Root().AddChild("Consent").AddComponent<ATTInitializer>();
}

void ServicesFixture::SetPaused(bool paused) {
    Application::SetMinimised(paused);
    World.Step();
}

std::vector<ServicesFixture::Entry> ServicesFixture::Recorded(std::string_view service, std::string_view name) {
    AnalyticsJournal::Flush();
    std::vector<Entry> entries;
    for (const std::string& line : Split(ReadFile(AnalyticsJournal::Path()).value_or(""), '\n')) {
        if (line.empty()) continue;
        const PlainMap entry = ParseJsonObject(line).value();
        if (entry.At("service") != service || (!name.empty() && entry.At("name") != name)) continue;
        entries.push_back({*entry.At("name").ToText(), *entry.At("properties").As<PlainMap>()});
    }
    return entries;
}

std::vector<std::string> ServicesFixture::RecordedNames(std::string_view service) {
    std::vector<std::string> names;
    for (const Entry& entry : Recorded(service)) names.push_back(entry.Name);
    return names;
}

void ServicesFixture::ForgetRecords() {
    AnalyticsJournal::Flush();
    std::filesystem::remove(AnalyticsJournal::Path());
}

}  // namespace App
