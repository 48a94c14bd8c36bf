/*
 * Holds the library's fixed texts: its version, the error codes and the message types, grouped as
 * constants in structs that have no state or methods. Other code compares a message's type with
 * them, as the response monitor does to pick out a login. As static constexpr members they are
 * implicitly inline, so several source files may include them without clashing.
 */
#pragma once

namespace Velmor::Dravo {

struct PackageInfo {
    static constexpr char VERSION[] = "5.1.2";
};

/// The error codes that the library knows. Any other passes through to the callbacks as it came.
struct DravoErrorCodes {
    // These are character arrays, so == between two of them compares addresses. One side must be a
    // std::string or std::string_view for the text to be compared.
    static constexpr char OK[] = "ok";
    static constexpr char WRONG_TOKEN[] = "wrongToken";
    static constexpr char USER_NOT_FOUND[] = "userNotFound";
    static constexpr char ALREADY_IN_ROOM[] = "alreadyInRoom";
    static constexpr char ALREADY_LOGGED_IN[] = "alreadyLoggedIn";
    static constexpr char NOT_INITIALIZED[] = "notInitialized";
    static constexpr char NO_SUCH_USER[] = "noSuchUser";
    static constexpr char NO_SUCH_AUTH[] = "noSuchAuth";
    static constexpr char PARAMS_WRONG[] = "paramsWrong";
    static constexpr char USER_ONLINE[] = "userOnline";
    static constexpr char LOGOUT_IN_PROGRESS[] = "logoutInProgress";
    static constexpr char LOGIN_DATA_WRONG[] = "loginDataWrong";
    static constexpr char NOT_READY[] = "notReady";
    static constexpr char INVALIND_DATA[] = "invalidData";
    static constexpr char SERVICE_OFFLINE[] = "serviceOffline";
    static constexpr char GAME_SERVERS_OFFLINE[] = "gameServersOffline";
};

/// The message types that the library itself acts on or sends.
struct DravoMessageTypes {
    // The response monitor leaves this type out, so a login is neither timed nor checked for its
    // reply's type.
    static constexpr char USER_LOGIN[] = "user.login";
    static constexpr char AUTH_BIND[] = "auth.bind";
    static constexpr char AUTH_EXISTS[] = "auth.exists";
    static constexpr char AUTH_REGISTER[] = "auth.register";
    static constexpr char AUTH_RESTORE[] = "auth.restore";
    static constexpr char AUTH_RESET[] = "auth.reset";
    static constexpr char AUTH_ATTR_GET[] = "auth.getAttr";
    static constexpr char AUTH_ATTR_GET_MULTI[] = "auth.getAttrMulti";
    static constexpr char ATTR_GET[] = "attr.get";
    static constexpr char ATTR_GET_MULTI[] = "attr.getMulti";
    static constexpr char AUTH_REGISTER_AND_LOGIN[] = "auth.registerAndLogin";
    static constexpr char ACTION_RUN[] = "action.run";
    // Not a whole message type: the room types below begin with it.
    static constexpr char PREFIX_ROOM[] = "room.";
    static constexpr char ROOM_JOIN[] = "room.join";
    static constexpr char ROOM_DEAD[] = "room.dead";
    static constexpr char ROOM_LEAVE[] = "room.leave";
    static constexpr char LOGIC_GET[] = "logic.get";
    static constexpr char LOGIC_INC_VAR[] = "logic.incVar";
};

}  // namespace Velmor::Dravo
