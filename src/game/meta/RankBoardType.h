#pragma once
// The period of a rank board; its number is what the server is sent.
enum class RankBoardType { Today = 0, Week = 1, Month = 2 };
