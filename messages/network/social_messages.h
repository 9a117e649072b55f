#pragma once
// The game messages that the network layer's social and mail answers become,
// installed as its hooks by InstallGameMessageNetworkHooks.
#include "net/client/social_object_hooks.h"
#include "net/mail/mail_object_hooks.h"

zatnet::SocialObjectHooks MakeSocialMessageHooks();
zatnet::MailObjectHooks MakeMailMessageHooks();
