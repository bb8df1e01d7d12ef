// Keeps zorrel_game a real library while its folders are empty.
namespace zorrel {}
