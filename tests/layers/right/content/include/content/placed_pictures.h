// Data only: no include of the game.
#pragma once
