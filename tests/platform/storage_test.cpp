/*
 * Checks how files, preferences and credentials survive failed writes, killed processes, damaged
 * files and restarts, and which addresses Device agrees to open. InterceptWrites makes a chosen
 * step of a write fail. Sandbox::ReopenDataFolder closes the data folder, runs a function while it
 * is closed and opens it again, so a test can change files behind the store's back and have them
 * read afresh. The interceptor stays set until it is replaced, so its place before or after a
 * reopening decides whether the closing save succeeds.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/fatal_error.h"
#include "platform/device/device.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/packaged_files.h"
#include "platform/storage/preferences.h"
#include "support/sandbox.h"

namespace Velmor {
namespace {

using namespace Testing;

FilePath InData(const char* name) {
    return Sandbox::Folder() / "data" / name;
}

bool Holds(const char* name, std::string_view text) {
    // A missing file counts as an empty one, so a negative check also passes when the file does
    // not exist.
    return ReadFile(InData(name)).value_or("").find(text) != std::string::npos;
}

TEST(Files, AWriteThatFailsOrIsCutAtAnyStepLeavesAWholeFile) {
    const FilePath path = Sandbox::Folder() / "save";
    // With the data folder closed there are no other threads, so forking is safe.
    Sandbox::ReopenDataFolder([&] {
        using enum WriteStep;
        for (const WriteStep step : {Create, Write, Sync, Rename, SyncFolder}) {
            // Only SyncFolder comes after the rename, so a failure there finds the new file
            // already in place. At each earlier step the old one is untouched.
            const char* expected = step == SyncFolder ? "new" : "old";
            PutFile(path, "old");
            InterceptWrites([step](WriteStep next) { return next != step; });
            // The result is true when the write failed, and a failed folder sync is reported even
            // though the new text can be read.
            EXPECT_TRUE(WriteFileAtomically(path, "new"));
            EXPECT_EQ(ReadFile(path), expected);

            InterceptWrites(nullptr);
            PutFile(path, "old");
            const pid_t child = fork();
            if (child == 0) {
                // The child dies just before the chosen step, as if the process had been killed
                // there. Its interceptor is set in its own copy of memory, so the parent's writes
                // stay normal. If the step were never reached, the child would exit normally and
                // WIFSIGNALED would be false.
                InterceptWrites([step](WriteStep next) { return next != step || raise(SIGKILL); });
                _exit(WriteFileAtomically(path, "new").value());
            }
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(ReadFile(path), expected);
        }
    });
}

TEST(Preferences, ReachTheDiskUnaskedAndComeBackInASecondProcess) {
    // The test body runs in two processes: the first writes and calls Restart, the second takes
    // this branch and only reads.
    if (Sandbox::IsRestart()) {
        EXPECT_EQ(Preferences::GetInt("money"), -5);
        EXPECT_EQ(Preferences::GetFloat("sum"), 0.1f);
        EXPECT_EQ(Preferences::GetString("device"), Device::UniqueIdentifier());
        EXPECT_EQ(CredentialStore::Get("password"), "se\"cret");
        return;
    }
    Preferences::SetInt("money", -5);
    // No Flush is called, so this passes only if the store saves by itself.
    EXPECT_TRUE(PumpUntil([] { return Holds("preferences.json", "\"money\": -5"); }));
    Preferences::SetFloat("sum", 0.1f);
    Preferences::SetString("device", Device::UniqueIdentifier());
    CredentialStore::Set("password", "se\"cret");
    Sandbox::Restart();

    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(InData("credentials.json")).permissions(),
              perms::owner_read | perms::owner_write);
    // Only the part after the quotation mark is searched for, so JSON escaping cannot hide the
    // value from this check.
    EXPECT_FALSE(Holds("preferences.json", "cret"));
}

TEST(Credentials, ALoosenedFileIsTightenedWhenItIsReadAndALinkIsNotFollowed) {
    using std::filesystem::perms;
    const perms loose = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
    const FilePath elsewhere = Sandbox::Folder() / "elsewhere.json";
    CredentialStore::Set("password", "secret");
    Sandbox::ReopenDataFolder([&] {
        for (const char* name : {"credentials.json", "credentials.json.good"}) {
            std::filesystem::permissions(InData(name), loose);
        }
    });
    EXPECT_EQ(CredentialStore::Get("password"), "secret");
    for (const char* name : {"credentials.json", "credentials.json.good"}) {
        EXPECT_EQ(std::filesystem::status(InData(name)).permissions(), perms::owner_read | perms::owner_write) << name;
    }
    EXPECT_EQ(Sandbox::Logged("could be read by others, and now only by its owner"), 2);

    Sandbox::ReopenDataFolder([&] {
        std::filesystem::rename(InData("credentials.json"), elsewhere);
        std::filesystem::permissions(elsewhere, loose);
        std::filesystem::create_symlink(elsewhere, InData("credentials.json"));
    });
    // The file is now a link to one outside the data folder. Tightening through the link would
    // change the mode of its target, which has to stay as it was set.
    EXPECT_EQ(CredentialStore::Get("password"), "secret");
    EXPECT_EQ(std::filesystem::status(elsewhere).permissions(), loose) << "not ours to change";
}

TEST(Preferences, ValuesOfAnotherTypeOrRangeReadAsTheFallback) {
    Sandbox::ReopenDataFolder(
        [] { PutFile(InData("preferences.json"), R"({"a": "7", "b": 1.5, "c": 4294967296, "d": [1], "e": 3})"); });
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_EQ(Preferences::GetInt(key, -1), -1) << key;
    EXPECT_EQ(Preferences::GetString("e", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("e"), 3);
}

TEST(Preferences, ADamagedFileIsKeptAsideAndTheLastGoodCopyIsUsed) {
    Preferences::SetInt("money", 40);
    // The file is overwritten while the folder is closed, after 40 has been saved, so the next
    // opening meets JSON that breaks off in the middle.
    Sandbox::ReopenDataFolder([] { PutFile(InData("preferences.json"), "{\"mon"); });
    EXPECT_EQ(Preferences::GetInt("money"), 40);
    EXPECT_EQ(ReadFile(InData("preferences.json.damaged")), "{\"mon");
    EXPECT_EQ(Sandbox::Logged("the last good copy is used"), 1);
}

TEST(Preferences, TheLastGoodCopySurvivesAStartOnWhichNothingCanBeWritten) {
    Preferences::SetInt("money", 40);
    Sandbox::ReopenDataFolder([] {
        // Like a damaged file on a full disk, a folder cannot be copied aside.
        std::filesystem::remove(InData("preferences.json"));
        std::filesystem::create_directory(InData("preferences.json"));
        InterceptWrites([](WriteStep) { return false; });
    });
    // Writes are still refused while the folder closes and are allowed again before it opens. The
    // 40 can then come only from the good copy, which the failed start must not have replaced.
    Sandbox::ReopenDataFolder([] { InterceptWrites(nullptr); });
    EXPECT_EQ(Preferences::GetInt("money"), 40);
}

TEST(Preferences, WhatABatchWritesReachesTheDiskTogetherAndAtOnceWhenItEnds) {
    Preferences::SetInt("money", 1);
    DataFolder::Flush();
    {
        const PreferencesBatch outer;
        Preferences::SetInt("money", 0);
        {
            const PreferencesBatch inner;
            Preferences::SetInt("boosters", 3);
        }
        // Even an explicit Flush must hold back what belongs to an open batch, and the end of the
        // inner batch does not release it. The file therefore still has the 1 saved before.
        DataFolder::Flush();
        EXPECT_TRUE(Holds("preferences.json", "\"money\": 1"));
        EXPECT_FALSE(Holds("preferences.json", "boosters"));
    }
    EXPECT_TRUE(Holds("preferences.json", "\"money\": 0"));
    EXPECT_TRUE(Holds("preferences.json", "\"boosters\": 3"));
}

TEST(Preferences, AFailingDiskIsLoggedOnceAndLosesNothing) {
    Preferences::SetInt("money", 1);
    DataFolder::Flush();
    InterceptWrites([](WriteStep step) { return step != WriteStep::Write; });
    Preferences::SetInt("money", 2);
    DataFolder::Flush();
    DataFolder::Flush();
    EXPECT_TRUE(Holds("preferences.json", "\"money\": 1"));

    InterceptWrites(nullptr);
    // Closing the folder saves again, now with writes allowed, so the 2 that was kept in memory
    // reaches the disk. The two failed flushes before it share one log line.
    Sandbox::ReopenDataFolder();
    EXPECT_EQ(Preferences::GetInt("money"), 2);
    EXPECT_EQ(Sandbox::Logged("Cannot save"), 1);
}

TEST(DataFolder, SaysWhenItCannotBeWrittenAtTheStartOrLater) {
    EXPECT_FALSE(DataFolder::CannotWrite());
    InterceptWrites([](WriteStep step) { return step != WriteStep::Rename; });
    Preferences::SetInt("money", 1);
    DataFolder::Flush();
    EXPECT_TRUE(DataFolder::CannotWrite());

    InterceptWrites(nullptr);
    Sandbox::ReopenDataFolder();
    EXPECT_FALSE(DataFolder::CannotWrite());
    // Nothing is stored after this reopening, so the opening itself must find out that files
    // cannot be created.
    Sandbox::ReopenDataFolder([] { InterceptWrites([](WriteStep step) { return step != WriteStep::Create; }); });
    EXPECT_TRUE(DataFolder::CannotWrite());
    EXPECT_EQ(Sandbox::Logged("Cannot write into the data folder"), 1);
    EXPECT_FALSE(std::filesystem::exists(InData(".writable")));
    InterceptWrites(nullptr);
}

TEST(DataFolder, OneThatCannotBeMadeIsOneThatCannotBeWritten) {
    const FilePath file = Sandbox::Folder() / "file";
    PutFile(file, "mine");
    Sandbox::ReopenDataFolder([&] {
        // A regular file stands where a folder is needed: as the parent, further up the path, and
        // as the folder itself. The loop runs while the usual folder is closed, because a second
        // DataFolder cannot be opened beside it.
        for (const FilePath& path : {file / "storeys", file / "a" / "b", file}) {
            SCOPED_TRACE(path.string());
            const DataFolder data(path);
            EXPECT_TRUE(DataFolder::CannotWrite());
            Preferences::SetInt("money", 5);
            DataFolder::Flush();
            EXPECT_EQ(Preferences::GetInt("money"), 5) << "the game plays on";
        }
    });
    EXPECT_FALSE(DataFolder::CannotWrite());
    EXPECT_EQ(ReadFile(file), "mine");
    EXPECT_EQ(Sandbox::Logged("Cannot make the data folder"), 3);
}

TEST(DataFolder, CannotBeOpenedTwice) {
    EXPECT_THROW(DataFolder second(DataFolder::Path()), FatalError);
    // The refused second folder must leave the first one working, or this call would fail.
    Preferences::SetInt("still", 1);
}

TEST(Device, OpensOnlyWebAddresses) {
    for (const char* url : {"--help", "file:///etc/passwd", "/bin/sh"}) EXPECT_FALSE(Device::OpenUrl(url));
    EXPECT_TRUE(Device::OpenUrl("https://localhost/tac.html"));
    EXPECT_EQ(Sandbox::Logged("Browser: "), 1);
}

TEST(Device, OpensTheGamesOwnPagesByTheirFileAddress) {
    const FilePath pages = Sandbox::Folder() / "a game's 100% own" / "web";
    PutFile(pages / "tac.html", "<p>Terms</p>");
    PutFile(Sandbox::Folder() / "secret.html", "<p>Not the game's</p>");
    PackagedFiles::SetFolder(pages.parent_path());
    const std::string page = Device::FileUrl(pages / "tac.html");
    EXPECT_EQ(page, "file://" + Sandbox::Folder().string() + "/a%20game%27s%20100%25%20own/web/tac.html");

    EXPECT_TRUE(Device::OpenUrl(page));
    EXPECT_EQ(Sandbox::Logged("Browser: " + page), 1);
    // The fourth address climbs from web through the packaged folder to secret.html, which exists,
    // so it is not refused merely for being missing. The first names a page that does not exist
    // and the second a folder. The last two have a permitted host but contain quotes or a line
    // break.
    for (const std::string& url : std::vector<std::string>{
             Device::FileUrl(pages / "privacy.html"),
             Device::FileUrl(pages),
             page + "%00",
             Device::FileUrl(pages.parent_path()) + "/web/../../secret.html",
             Device::FileUrl(Sandbox::Folder() / "secret.html"),
             "file:///etc/passwd",
             "https://localhost/tac.html'$(touch${IFS}x)'",
             "https://localhost/tac.html\n--help",
         }) {
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
    }
    EXPECT_EQ(Sandbox::Logged("Browser: "), 1);
    // The folder is a setting shared by the whole process, so it is put back for the tests that
    // follow.
    PackagedFiles::SetFolder({});
}

}  // namespace
}  // namespace Velmor
