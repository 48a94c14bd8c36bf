// Plays the game in a real window, by pointer, and prints how fast and how large it is beside a bare SDL program.
#include <csignal>
#include <cstdio>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/economy/currency_service.h"
#include "app/popups/popup_factory_service.h"
#include "gameplay/events/case_service.h"
#include "gameplay/skills/level_up_popup.h"
#include "memory.h"
#include "platform/storage/data_folder.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

using std::chrono::steady_clock;

// After the lobby says that it is ready, the loading screen takes this long to fade.
constexpr double LOADER_FADE = 200;

double MillisecondsSince(steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(steady_clock::now() - start).count();
}

double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(static_cast<std::size_t>(share * (values.size() - 1)));
}

/// One of our other programs, whose standard error is read line by line.
class Program {
public:
    explicit Program(std::vector<std::string> words) {
        // The program is looked for in the folder of the running benchmark, whatever the working
        // directory is.
        words[0] = std::filesystem::read_symlink("/proc/self/exe").replace_filename(words[0]);
        std::vector<char*> arguments;
        // These pointers reach into the strings of words, which must not change again before the
        // spawn.
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);

        int ends[2];
        posix_spawn_file_actions_t actions;
        if (pipe(ends) != 0 || posix_spawn_file_actions_init(&actions) != 0) throw std::runtime_error("No pipe");
        // Only standard error goes into the pipe; standard output stays shared with the benchmark.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        const int error = posix_spawn(&_process, arguments[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Our copy of the writing end must go, or reading would never meet the end of the output
        // after the child exits, and WaitFor would hang instead of throwing.
        close(ends[1]);
        _output.reset(fdopen(ends[0], "r"));
        // This comes after the stream has taken the reading end, so the pipe is closed on a throw
        // too. The destructor doesn't run for a half-built object, so no signal is sent for a
        // process that never started.
        if (error) throw std::runtime_error("Cannot start " + words[0]);
    }

    // The kill comes first because the program may still be running and the wait would then last
    // as long as it does. The wait collects the ended child, so that none is left behind as a
    // zombie.
    ~Program() {
        kill(_process, SIGKILL);
        waitpid(_process, nullptr, 0);
    }

    /// What follows `text` on the first line that has it.
    std::string WaitFor(std::string_view text) {
        // Lines without the text are read and dropped, so successive calls must ask for texts in
        // the order in which the program prints them. The returned rest still has its line break.
        for (std::array<char, 4096> line; std::fgets(line.data(), line.size(), _output.get());) {
            const std::string_view said = line.data();
            if (const auto at = said.find(text); at != said.npos) return std::string(said.substr(at + text.size()));
        }
        throw std::runtime_error(Format("The program ended without saying \"{0}\"", text));
    }

    double Age() const { return MillisecondsSince(_start); }

private:
    // Initialised before the constructor's body runs, so Age includes the time spent on starting
    // the process.
    steady_clock::time_point _start = steady_clock::now();
    pid_t _process = 0;
    std::unique_ptr<FILE, int (*)(FILE*)> _output{nullptr, std::fclose};
};

/// In milliseconds: our own work in each frame, and the whole frame.
struct Frames {
    // Both lists grow together, so one index means the same frame in each.
    std::vector<double> Own;
    std::vector<double> Whole;
};

/// Comes before the game in the benchmark, so that the game opens a window and its frames pass through here.
struct Stopwatch {
    Stopwatch() {
        Stage::UseWindow([this](Engine& engine) {
            const auto start = steady_clock::now();
            engine.Step(FRAME);
            // The game has already moved on by a step here; only the drawing is left out. With
            // DrawEvery at 20, frames 20, 40 and 60 are drawn, and a frame that isn't drawn is
            // never recorded.
            if (Clock::Frame() % DrawEvery != 0) return;
            engine.PrepareDrawing();
            // Taken before FinishDrawing, whose time therefore counts in Whole alone.
            const double own = MillisecondsSince(start);
            engine.FinishDrawing();
            if (!Recording) return;
            Recording->Own.push_back(own);
            Recording->Whole.push_back(MillisecondsSince(start));
        });
    }

    // Recording is on only while the action runs, and the exchange both hands over the figures and
    // switches it off. Calls can't be nested, since emplace would throw away the outer recording.
    Frames Time(const std::function<void()>& action) {
        Recording.emplace();
        action();
        return *std::exchange(Recording, std::nullopt);
    }

    int DrawEvery = 1;
    std::optional<Frames> Recording;
};

// Bases are built in the order listed, so the stopwatch has set its window function before
// RoundTest is constructed. It is also destroyed last, which keeps the captured pointer valid for
// as long as the fixture lives.
class Benchmark : protected Stopwatch, public RoundTest {
protected:
    Benchmark()
        : RoundTest(R"({"eventTimeoutMin": 100000, "eventTimeoutMax": 100000, "adInterstitialTimeout": 100000})") {}

    static void Print(std::string_view what, const std::string& figures) {
        std::printf("%-58s %s\n", std::string(what).c_str(), figures.c_str());
    }

    static void PrintWhole(std::string_view what, const Frames& frames) {
        // A median of 8 ms is printed as 125 a second.
        const double median = Percentile(frames.Whole, 0.5);
        Print(what, Format("{0:.1f} ms, or {1:.0f} a second; 99th percentile {2:.1f} ms", median, 1000 / median,
                           Percentile(frames.Whole, 0.99)));
    }

    void MeasureStart() {
        const FilePath folder = Sandbox::Folder() / "returning";
        PutFile(folder / "preferences.json", R"({"PolicyApproved": 1, "isTutorial": 0})");
        std::vector<double> bare, lobby, frames;
        for (int run = 0; run < 5; ++run) {
            {
                // The inner block ends this program before the game starts, so the two never
                // compete for the machine.
                Program window({"bare_window"});
                window.WaitFor("first frame");
                bare.push_back(window.Age());
                // The line carries two numbers, the median frame time and the peak memory. Frame
                // times are collected over the five runs, but the memory figure is that of the
                // last run.
                std::istringstream(window.WaitFor("figures")) >> frames.emplace_back() >> _bareMemory;
            }
            Program storeys({"storeys", "--data-dir", folder});
            storeys.WaitFor("AppReadyEvent invoked");
            lobby.push_back(storeys.Age() + LOADER_FADE);
        }
        _bareFrame = Percentile(frames, 0.5);
        Print("bare program", Format("first frame at {0:.0f} ms, {1:.2f} ms a frame, {2:.1f} MB", Percentile(bare, 0.5),
                                     _bareFrame, _bareMemory));
        // This is a difference of medians: 900 ms for the lobby and 300 ms for the bare window
        // would print 600.
        Print("start to a usable lobby", Format("{0:.0f} ms after the bare program's first frame",
                                                Percentile(lobby, 0.5) - Percentile(bare, 0.5)));
    }

    void Open(std::string_view name, const std::function<void()>& open) {
        // The comma runs the opening first and then a second of frames, all inside one recording.
        // Share 1 picks the slowest of them.
        const double worst = Percentile(Time([&] { open(), game.StepFor(1s); }).Whole, 1);
        Print(Format("slowest frame when {0} first opens", name), Format("{0:.1f} ms", worst));
    }

    void OpenByButton(std::string_view name, std::string_view button, std::string_view close) {
        Open(name, [&] { game.Press(button); });
        // Closing happens after the recording has ended, and the half second lets it play out
        // before the next measurement.
        game.Press(close);
        game.StepFor(500ms);
    }

    void MeasureLobby() {
        PrintWhole("whole frame in the lobby", Time([&] { game.StepFor(5s); }));
        OpenByButton("the options popup", "LobbyTop/Options", "OptionsPopupView/Close");
        OpenByButton("the energy popup", "LobbyTop/Energy", "BuyEnergyPopupView/Close");
        OpenByButton("the profile popup", "Profile", "ProfilePopupView/Close");
        OpenByButton("the depot page", "MENU_DEPOT", "MENU_HOME");
    }

    /// Carries the first figure round and round over the board, and lets go where it does not fit.
    Frames DragAbout() {
        const Vec2 middle{SCREEN_SIZE.X / 2, 1050};
        game.PointerDown(Figure().GetNode().ScreenPosition());
        // The way to the middle is covered before recording starts, so it is not in the figures.
        game.PointerMove(middle, 30);
        const Frames frames = Time([&] {
            // The two axes swing at different rates, so the path keeps changing but stays within
            // 380 of the middle on each axis. It starts at an offset of (0, 380).
            for (int i = 0; i < 900; ++i)
                game.PointerMove(middle + Vec2{std::sin(i * 0.05f), std::cos(i * 0.037f)} * 380);
        });
        Building().ResetPrevCellsState();
        game.PointerUp();
        return frames;
    }

    void MeasureRound() {
        Open("the round", [&] { player.StartRound(); });
        OpenByButton("the help popup", "Help", "TutorialPopupView/Close");
        Open("a level-up", [] { Game::Service<IPopupFactoryService>().ShowPopup<LevelUpPopup>(); });
        player.AnswerPopup();
        Open("an event", [] { Game::Service<CaseService>().ShowCase(CaseType::TRAINING); });
        player.AnswerPopup();
        game.StepFor(1s);

        // The pattern fills eight cells of nine and leaves the fifth open.
        Lay(Board(9, "####.####"));
        const Frames full = DragAbout();
        const double own = Percentile(full.Own, 0.99);
        Print("our work dragging on a full board, 99th percentile",
              Format("{0:.2f} ms, {1:.2f} times the bare frame", own, own / _bareFrame));
        PrintWhole("whole frame in the round", full);
        Building().FinishGame(GameOverCause::BUILDING_COMPLETE);
        // What only the lobby draws may have given its room to the round's pictures, and is made again here.
        const double worst = Percentile(Time([&] { game.WaitUntilGone("Building"), game.StepFor(1s); }).Whole, 1);
        Print("slowest frame when the lobby comes back after a round", Format("{0:.1f} ms", worst));
    }

    // Compares the same drag low and high in one building; ratios near 1 mean that a frame costs
    // no more as the building grows. Floor 3 has to come first, because DragOnFloor can only
    // climb.
    void MeasureTallBuilding() {
        player.StartRound();
        RaiseSkill(SkillType::ENGINEER, SkillService::MAX_SKILL_LEVEL);
        Building().AddTime(10'000);
        const Frames low = DragOnFloor(3);
        const Frames high = DragOnFloor(100);
        Print("frame on floor 100 against floor 3", Format("{0:.2f} times; our own work {1:.2f} times",
                                                           Percentile(high.Whole, 0.5) / Percentile(low.Whole, 0.5),
                                                           Percentile(high.Own, 0.5) / Percentile(low.Own, 0.5)));
    }

    Frames DragOnFloor(int floor) {
        // Most frames of the climb go undrawn to save time, and drawing each frame is restored
        // before anything is recorded.
        DrawEvery = 20;
        while (Building().CurMinFloor() < floor) CompleteFloor();
        DrawEvery = 1;
        game.StepFor(2s);
        return DragAbout();
    }

    void MeasureMemory() {
        DrawEvery = 20;
        std::string level;
        for (int round = 1; round <= 100; ++round) {
            // Energy is set anew for each round, so a hundred starts can't use it up.
            Game::Service<CurrencyService>().Set(CurrencyType::ENERGY, 30);
            player.StartRound();
            while (Building().Cause() == GameOverCause::NONE) CompleteFloor();
            Collect();
            Sandbox::ForgetLog();
            // Readings fall on rounds 10, 25, 50, 75 and 100. Each is written with a space in
            // front, and substr(1) later drops the first one.
            if (round % 25 == 0 || round == 10) level += Format(" {0:.1f}", Megabytes("VmRSS"));
        }
        Print("memory after 10, 25, 50, 75 and 100 rounds, MB", level.substr(1));
        Print("peak memory", Format("{0:.1f} MB, {1:.3f} times the bare program's", Megabytes("VmHWM"),
                                    Megabytes("VmHWM") / _bareMemory));
    }

private:
    // Both figures are zero until MeasureStart fills them, and later measurements divide by them.
    double _bareFrame = 0;
    double _bareMemory = 0;
};

// The order matters. MeasureStart supplies the bare figures for the ratios, and the first openings
// are timed before the hundred rounds. The peak that MeasureMemory prints covers the process's
// whole life up to then, so the tall building, coming last, has no part in it.
TEST_F(Benchmark, TheWholeGame) {
    MeasureStart();
    MeasureLobby();
    MeasureRound();
    MeasureMemory();
    MeasureTallBuilding();
}

}  // namespace
}  // namespace App::Testing
