#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// A player's ids, a member of Group, for the life of the object, taken by a test that runs as
// root; root stays the saved user, so that the test can act as another user meanwhile (AsRoot)
// and gets its ids back afterwards.
class PlayerIds {
public:
    PlayerIds(uid_t Player, gid_t Group)
        : Id(Player)
    {
        const int Saved = getgroups(static_cast<int>(SavedGroups.size()), SavedGroups.data());
        if (Saved < 0)
            return;
        SavedGroups.resize(static_cast<std::size_t>(Saved));
        const gid_t Groups[] = {Group};
        Taken = setgroups(1, Groups) == 0 && setresgid(Player, Player, 0) == 0
            && setresuid(Player, Player, 0) == 0;
    }
    ~PlayerIds()
    {
        setresuid(0, 0, 0);
        setresgid(0, 0, 0);
        setgroups(SavedGroups.size(), SavedGroups.data());
    }
    PlayerIds(const PlayerIds&) = delete;
    PlayerIds& operator=(const PlayerIds&) = delete;

    bool Took() const { return Taken; }
    void AsRoot(const std::function<void()>& Step) const
    {
        ASSERT_EQ(seteuid(0), 0);
        Step();
        ASSERT_EQ(seteuid(Id), 0);
    }

private:
    uid_t Id = 0;
    std::vector<gid_t> SavedGroups = std::vector<gid_t>(NGROUPS_MAX);
    bool Taken = false;
};
