# Lists the resources of the built saver with windres and checks each one is there:
# cmake -DWINDRES=... -DSAVER=Hollowmere.scr -DVERSION=1.0 -P resources_listed.cmake
execute_process(COMMAND ${WINDRES} -J coff -i ${SAVER} -O rc
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "windres cannot read ${SAVER}: ${errors}")
endif()

# The numeric version: the project's parts with the missing ones as 0 ("1.0" is 1, 0, 0, 0).
string(REPLACE "." ";" parts "${VERSION}")
list(LENGTH parts count)
while(count LESS 4)
  list(APPEND parts 0)
  math(EXPR count "${count} + 1")
endwhile()
list(JOIN parts ", " numbers)
list(JOIN parts "." dotted)

set(expected
  "1 3 /* RT_ICON */" "2 3 /* RT_ICON */" "3 3 /* RT_ICON */" "4 3 /* RT_ICON */"
  "1 14 /* RT_GROUP_ICON */"
  # The group's entries: width and height 16, 32, 48 and 0 (256), 32 bits each.
  "\"\\020\\020\\000\\000\", 1, 32," "\"\\040\\040\\000\\000\", 1, 32,"
  "\"\\060\\060\\000\\000\", 1, 32," "\"\\000\\000\\000\\000\", 1, 32,"
  "1, \"Hollowmere\""
  "FILEVERSION ${numbers}" "PRODUCTVERSION ${numbers}"
  "VALUE \"FileVersion\", \"${VERSION}\"" "VALUE \"ProductVersion\", \"${VERSION}\""
  "VALUE \"ProductName\", \"Hollowmere\"" "VALUE \"FileDescription\", \"Hollowmere screen saver\""
  "1 24 /* RT_MANIFEST */" "name=\"\"Hollowmere.ScreenSaver\"\" version=\"\"${dotted}\"\"")
set(missing "")
foreach(text IN LISTS expected)
  string(FIND "${listing}" "${text}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  ${text}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "resources missing from ${SAVER}:${missing}")
endif()
message(STATUS "every resource found in ${SAVER}")
