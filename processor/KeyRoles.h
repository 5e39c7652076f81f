#pragma once

#include <array>
#include <cstdint>

/** What each held key (channel and note) was when it was pressed: a walk key or a snap key.
    The key range may move while keys are held; a key is released as what it was pressed as. */
class KeyRoles
{
public:
    enum class Role : std::uint8_t
    {
        none,
        walk,
        snap
    };

    void press (int channel, int note, Role role) noexcept { at (channel, note) = role; }

    /** The role the key was pressed with, forgotten from now on; none if it was never pressed. */
    Role release (int channel, int note) noexcept
    {
        const auto role = at (channel, note);
        at (channel, note) = Role::none;
        return role;
    }

private:
    Role& at (int channel, int note) noexcept { return roles[(size_t) (channel - 1) & 15][(size_t) note & 127]; }

    std::array<std::array<Role, 128>, 16> roles {};
};
