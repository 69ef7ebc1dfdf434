// Globals of the game flow shared between the controllers and the screens.
#pragma once

extern char hien[10];  // the name typed for the hall of fame
