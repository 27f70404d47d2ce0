// Whether nobody but its owner can change a file or folder the station
// trusts with what it runs and where it writes: the settings file (which
// names the program that opens the keeper's files and the folders the
// readings go to) and a sample depot's folder. Its owner must be this user
// or root, and nobody else may write it.
#pragma once

#include <QString>

namespace platform {

// Why others could change what the descriptor `fd` holds (any descriptor,
// O_PATH too), in the keeper's words, to follow the thing's name:
// "属于其他用户 nobody", "其他用户也可以修改（权限 0666）",
// "用户组 users 的成员也可以修改（权限 0664）"; "" when nobody but its owner,
// this user or root, can. A group may write it only where that group is
// the owner's own private group: named as the owner, the owner's primary
// group, no other user in it (listed or by primary group), and no access
// list beside the mode that could let others in.
QString othersMayChange(int fd);

}  // namespace platform
