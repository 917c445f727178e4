# The fixture's levels, bottom-up; "stray" is on none of them.
orvex_level("Low" TARGETS low upward)
orvex_level("High" TARGETS high top)
orvex_level("Tests" TRANSITIVE FOLDERS Tests)
# "top" may not reach "low", which it does through "high".
orvex_lane("Audio" TARGETS top FORBIDS low)
