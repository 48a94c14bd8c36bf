/*
 * Registers small services in a container, resolves them and compares the order in which they are
 * built, injected, called, disposed and freed. The services write each step to one shared trail,
 * which TakeTrail hands over and empties. The fixture pairs a collector of registrations with the
 * container generated from it, and gives separate ways to register for the root and for a scene.
 * The last test runs the same steps through a CompositionRoot and real scene loads.
 */
#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "framework/container/composition_root.h"
#include "framework/container/di_container.h"
#include "support/engine/stage.h"

namespace Sample {

using namespace Velmor;
using namespace VelmorContainer;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> trail;

std::vector<std::string> TakeTrail() {
    return std::exchange(trail, {});
}

/// Leaves its making, disposal and end in the trail.
struct Traced : Object, IDisposable {
    explicit Traced(std::string name) : Name(std::move(name)) { trail.push_back("new " + Name); }
    ~Traced() override { trail.push_back("end " + Name); }
    void Dispose() override { trail.push_back("dispose " + Name); }

    std::string Name;
};

struct IPrices {
    virtual ~IPrices() = default;
};

// Interfaces names what AsImplementedInterfaces registers, since C++ offers no list of a class's
// bases to look up at run time.
struct Bank : Traced, IPrices, IContainerUpdateListener {
    using Interfaces = Implements<IPrices, IContainerUpdateListener, IDisposable>;

    Bank() : Traced("bank") {}
    void Construct() { trail.push_back("construct bank"); }
    void Update() override { trail.push_back("update bank"); }
};

struct Stock : Traced {
    Stock() : Traced("stock") {}
};

// Dependencies lists the constructor's parameters in their order. The shop keeps a bare reference
// to its prices, so that service must outlive it.
struct Shop : Traced {
    using Inject = Dependencies<Stock, IPrices>;

    Shop(Stock&, IPrices& prices) : Traced("shop"), Prices(prices) {}
    void Construct(Stock&) { trail.push_back("construct shop"); }

    IPrices& Prices;
};

struct Panel : Component, IRegistrable {
    void Construct(Bank&) { trail.push_back("construct panel"); }
    void Awake() override { trail.push_back("wake panel"); }
};

struct Clerk : Object {
    // The class lists the setter first and the field second; finding Goods set here shows that
    // fields are filled before setters run all the same.
    void SetBank(Bank&) { trail.push_back(Goods ? "setter after field" : "setter before field"); }
    void Construct() { trail.push_back("construct clerk"); }

    Handle<Stock> Goods;
    using Injected = ResolveAttribute<&Clerk::SetBank, &Clerk::Goods>;
};

struct Egg;

struct Hen : Object {
    using Inject = Dependencies<Egg>;
    explicit Hen(Egg&) {}
};

struct Egg : Object {
    using Inject = Dependencies<Hen>;
    explicit Egg(Hen&) {}
};

class Hermit : public Object {
    Hermit() = default;
};

struct Ghost : Object {
    virtual void Haunt() = 0;
};

class ContainerTest : public testing::Test {
protected:
    ContainerTest() { trail.clear(); }

    static std::string FailureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const ContainerError& error) {
            return error.what();
        }
        return "no failure";
    }

    // Declared first because the members below are built on it and must be destroyed before it.
    // Services is generated before a test registers anything, so it has to pick up later
    // registrations.
    DIService Collector;
    RegisterExtensions Root{Collector};
    // The cast changes the type that the constructor sees, and with it the lifetime: a service
    // registered this way goes with ReleaseScene.
    RegisterExtensions Scene{static_cast<IBaseDIService&>(Collector)};
    std::unique_ptr<IContainer> Services = Collector.GenerateContainer();
};

TEST_F(ContainerTest, BuildsParametersLeftToRightAndInjectsOnlyWhatIsResolved) {
    Root.Register<Bank>().AsImplementedInterfaces();
    Root.Register<Shop>();
    Root.Register<Stock>();

    // The constructor's parameters set the order, not the registrations. Stock and bank are built
    // for the shop but get no Construct, as only the type asked for is injected.
    const auto shop = Services->Resolve<Shop>();
    EXPECT_THAT(TakeTrail(), ElementsAre("new stock", "new bank", "new shop", "construct shop"));

    EXPECT_EQ(Services->Resolve<Shop>(), shop);
    EXPECT_EQ(Services->Resolve<Bank>().get(), &shop->Prices);
    Services->Resolve<Bank>();
    EXPECT_THAT(TakeTrail(), ElementsAre("construct bank"));

    // Each service type keeps its own mark of injection.
    EXPECT_EQ(Services->Resolve<IPrices>().get(), &shop->Prices);
    EXPECT_THAT(TakeTrail(), ElementsAre("construct bank"));
}

TEST_F(ContainerTest, InjectsFieldsThenSettersThenConstruct) {
    Root.Register<Bank>();
    Root.Register<Stock>();
    Root.Register(ClassOf<Clerk>());

    Services->Resolve<Clerk>();
    EXPECT_THAT(trail, ElementsAre("new stock", "new bank", "setter after field", "construct clerk"));
}

TEST_F(ContainerTest, NamesTheTypesInItsFailures) {
    Root.Register<Shop>();
    Root.Register<Stock>();
    Root.Register<Hen>();
    Root.Register<Egg>();
    Root.Register<Hermit>();
    Root.Register<Ghost>();

    EXPECT_EQ(FailureOf([&] { Services->Resolve<Shop>(); }),
              "Sample::Shop tried to find Sample::IPrices but dependency is not found.");
    EXPECT_EQ(FailureOf([&] { Services->Resolve<Bank>(); }), "There is no such a service Sample::Bank registered");
    EXPECT_EQ(FailureOf([&] { Services->Resolve<Hen>(); }), "Sample::Hen has circular dependency!");
    EXPECT_EQ(FailureOf([&] { Services->Resolve<Hermit>(); }), "Sample::Hermit has no public constructors ");
    EXPECT_EQ(FailureOf([&] { Services->Resolve<Ghost>(); }),
              "Cannot instantiate abstract classes or interfaces Sample::Ghost");
    EXPECT_EQ(FailureOf([&] { Root.Register<IPrices, Stock>(); }),
              "Sample::Stock is not assignable from Sample::IPrices");

    // Naming IPrices twice in one registration is accepted. A second registration under it is not,
    // and that shows at the next Resolve even though the shop is already built.
    Root.Register<Bank>().As<IPrices, IPrices>().AsSelf();
    EXPECT_EQ(FailureOf([&] { Services->Resolve<Shop>(); }), "no failure");
    Root.Register<IPrices, Bank>();
    EXPECT_EQ(FailureOf([&] { Services->Resolve<Shop>(); }), "Already exist Sample::IPrices");
}

TEST_F(ContainerTest, IgnoredTypesNeverBecomeKeys) {
    Collector.IgnoreType(TypeOf<IPrices>());
    Root.Register<Bank>().AsImplementedInterfaces();

    EXPECT_THROW(Services->Resolve<IPrices>(), ContainerError);
    // Never passed to IgnoreType here, yet this interface and IDisposable are no keys either.
    EXPECT_THROW(Services->Resolve<IContainerUpdateListener>(), ContainerError);
    EXPECT_THROW(Services->Resolve<IDisposable>(), ContainerError);
    EXPECT_TRUE(Services->Resolve<Bank>());
}

TEST_F(ContainerTest, ATransientLivesOnlyAsLongAsItsUsersHoldIt) {
    Root.Register<Bank>(ServiceLifeTime::Transient).As<IPrices>();
    Root.Register<Stock>();
    Root.Register<Shop>();

    auto first = Services->Resolve<Bank>();
    const auto second = Services->GetOrResolve<Bank>();
    // The container keeps no transient: nothing is found here, dropping first ends that bank at
    // once, and Release leaves second alone. Only the living one then gets the update.
    EXPECT_FALSE(Services->GetInstance(TypeOf<Bank>()));
    first.reset();
    Services->Release<Bank>();
    Services->RunUpdate();
    EXPECT_THAT(trail,
                ElementsAre("new bank", "construct bank", "new bank", "construct bank", "end bank", "update bank"));

    // Shop takes IPrices by reference, which would not keep a transient alive, so the build is
    // refused.
    EXPECT_THAT(FailureOf([&] { Services->Resolve<Shop>(); }), testing::HasSubstr("cannot be taken by reference"));
}

TEST_F(ContainerTest, ALazyServiceBuildsOnFirstUseAndOutlastsTheScene) {
    Scene.RegisterLazy<IPrices, Bank>(*Services);
    const auto lazy = Services->Resolve<ILazyService<IPrices>>();
    EXPECT_THAT(trail, IsEmpty());
    // Registered as an interface, the class itself is no service.
    EXPECT_THROW(Services->Resolve<Bank>(), ContainerError);

    const IPrices* prices = lazy->GetService().get();
    EXPECT_EQ(Services->Resolve<IPrices>().get(), prices);
    // The lazy wrapper stays registered, but the service behind it goes with the scene, so the
    // wrapper can still be resolved and no longer used.
    Services->ReleaseScene();
    EXPECT_EQ(Services->Resolve<ILazyService<IPrices>>(), lazy);
    EXPECT_THROW(lazy->GetService(), ContainerError);
}

TEST_F(ContainerTest, CallsOnlyTheFirstListenerKindAndOnlyOfWhatItBuilt) {
    struct Sleeper : Object, IContainerApplicationPauseListener {
        void OnApplicationPause(bool) override { trail.push_back("pause"); }
    };
    struct Watcher : Sleeper, IContainerApplicationFocusListener {
        void OnApplicationFocus(bool) override { trail.push_back("focus"); }
    };
    Root.Register<Sleeper>();
    Root.Register<Watcher>();
    // Handed in ready-made, so the container gives this object and the bank below no listener
    // calls and no Dispose; releasing them merely drops its reference, hence the bare "end bank".
    Root.RegisterInstance<Object>(std::make_shared<Sleeper>());
    Root.RegisterInstance<IPrices>(std::make_shared<Bank>());
    Services->Resolve<Sleeper>();
    Services->Resolve<Watcher>();
    Services->Resolve<Object>();
    trail.clear();

    Services->RunUpdate();
    Services->RunApplicationFocus(true);
    Services->RunApplicationPause(true);
    Services->ReleaseAll();
    Services->RunApplicationPause(false);
    // One focus from Watcher and one pause from Sleeper: the pause listener that Watcher inherits
    // is passed over because focus is the kind found first.
    EXPECT_THAT(trail, ElementsAre("focus", "pause", "end bank"));
}

TEST_F(ContainerTest, ReleasesNewestFirstAndDisposesASharedSingletonOnce) {
    Root.Register<Shop>();
    Root.Register<Bank>().AsImplementedInterfaces();
    Root.Register<Stock>();
    Services->Resolve<Shop>();
    Services->Resolve<Bank>();
    trail.clear();

    Services->ReleaseAll();
    // Built as stock, bank, shop, so taken down in reverse, and every Dispose comes before the
    // first end: a service can still use its dependencies while it disposes. The bank is known
    // under several types but disposed once.
    EXPECT_THAT(trail,
                ElementsAre("dispose shop", "dispose bank", "dispose stock", "end shop", "end bank", "end stock"));
    EXPECT_THROW(Services->Resolve<Stock>(), ContainerError);
}

TEST_F(ContainerTest, AComponentIsNewEveryTimeAndInjectedBeforeItWakes) {
    struct Plain : Panel {};
    const Testing::Stage stage;
    Node& shelf = Scenes::Root().AddChild("Shelf");
    Root.Register<Bank>();
    // Label lands under the panel's own node, so the shelf counts two children for two panels.
    Root.RegisterComponentInNewTemplate(Template<Panel>([](Node& root, Panel&) { root.AddChild("Label"); }), &shelf);
    Root.RegisterComponentOnNewObject<Plain>();

    const Handle<Panel> first = Services->Resolve<Panel>().get();
    EXPECT_THAT(TakeTrail(), ElementsAre("new bank", "construct panel", "wake panel"));
    EXPECT_NE(Services->Resolve<Panel>().get(), first.Get());
    EXPECT_EQ(shelf.Children().size(), 2u);

    trail.clear();
    EXPECT_EQ(Services->Resolve<Plain>()->GetNode().Name(), "Plain");
    EXPECT_THAT(trail, ElementsAre("construct panel", "wake panel"));
}

struct Sign : Component {
    void Construct(Handle<Shop> shop) {
        trail.push_back("construct sign");
        Target = shop;
    }

    Handle<Shop> Target;
};

struct TownContainer : RootContainer {
    void Register() override { DIService().Register<Bank>().AsImplementedInterfaces(); }
};

struct StreetContainer : SubContainer {
    void Register() override {
        DIService().Register<Shop>();
        DIService().Register<Stock>();
    }
    void Resolve() override { DIContainer().Resolve<Shop>(); }
};

void BuildTown(Node& scene) {
    Node& node = scene.AddChild("Root");
    node.AddComponent<CompositionRoot>().RootContainers = {node.AddComponent<TownContainer>()};
}

void BuildStreet(Node& scene) {
    auto& container = scene.AddChild("Container").AddComponent<StreetContainer>();
    container.AutoRegister(scene.AddChild("Panel").AddComponent<Panel>());
    container.AutoResolve(scene.AddChild("Sign").AddComponent<Sign>());
}

TEST(CompositionRootTest, WiresASceneInOrderAndReleasesItWhenItUnloads) {
    // Optional, so that the test can end the stage and still read what that adds to the trail.
    std::optional<Testing::Stage> stage(GameSetup{.Scenes = {BuildTown, BuildStreet}});
    const auto load = [&](int scene) {
        trail.clear();
        const auto loading = Scenes::Load(scene);
        ASSERT_TRUE(stage->StepUntil([&] { return loading->IsDone(); }));
        // How many frames a load takes is not fixed here, so the updates in between are dropped.
        std::erase(trail, "update bank");
    };

    load(1);
    // The panel is injected early but wakes last, when the scene's objects have been wired. The
    // bank is built for the panel, and the shop reuses it.
    EXPECT_THAT(trail, ElementsAre("new bank", "construct panel", "new stock", "new shop", "construct shop",
                                   "construct sign", "wake panel"));
    const Handle<Shop> shop = Scenes::Find<Sign>()->Target;

    // The first scene brings a second root, which must leave without touching the container.
    load(0);
    // Only the street's own services go; the bank belongs to the root container and lives on.
    EXPECT_THAT(TakeTrail(), ElementsAre("dispose shop", "dispose stock", "end shop", "end stock"));
    EXPECT_FALSE(shop);
    stage->Step(2);
    EXPECT_EQ(Scenes::FindAll<CompositionRoot>().size(), 1u);
    // Two frames, two updates: a second root left running would add more.
    EXPECT_THAT(TakeTrail(), ElementsAre("update bank", "update bank"));
    EXPECT_THROW(CompositionRoot::Instance->GetContainer().Resolve<Shop>(), ContainerError);

    stage.reset();
    // Only the end of the whole stage releases what the root container registered.
    EXPECT_THAT(trail, ElementsAre("dispose bank", "end bank"));
}

}  // namespace Sample
