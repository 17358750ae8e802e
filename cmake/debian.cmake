# What the package takes from the formats Debian keeps its packages in.

# hue_read_changelog(FILE): reads a changelog in Debian's format, newest entry
# first, and sets in the caller
#   HUE_CHANGELOG_VERSION  the newest entry's version,
#   HUE_RELEASE_DATE       its date as YYYY-MM-DD,
#   HUE_RELEASE_VERSIONS   every entry's version, newest first,
#   HUE_RELEASE_DATES      their dates, in the same order,
#   HUE_MAINTAINER         who signed the newest entry, "NAME <MAILBOX>".
# An entry opens with "NAME (VERSION) DISTRIBUTION; urgency=..." and closes
# with " -- MAINTAINER  Day, DD Mon YYYY HH:MM:SS +ZZZZ".
function(hue_read_changelog file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(STRINGS ${file} lines REGEX "^[a-z0-9][a-z0-9.+-]* \\(|^ -- ")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(versions)
    set(dates)
    set(maintainers)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[^ ]+ \\(([^)]+)\\)")
            list(APPEND versions ${CMAKE_MATCH_1})
        elseif(line MATCHES "^ -- ([^<]+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
            list(APPEND maintainers "${CMAKE_MATCH_1}")
            set(year ${CMAKE_MATCH_4})
            list(FIND months ${CMAKE_MATCH_3} month)
            math(EXPR month "${month} + 1")
            math(EXPR day "${CMAKE_MATCH_2}")
            foreach(part month day)
                if(${part} LESS 10)
                    set(${part} 0${${part}})
                endif()
            endforeach()
            list(APPEND dates ${year}-${month}-${day})
        else()
            message(FATAL_ERROR "${file}: an entry's closing line lacks its date: ${line}")
        endif()
    endforeach()
    list(LENGTH versions count)
    list(LENGTH dates dated)
    if(count EQUAL 0 OR NOT count EQUAL dated)
        message(FATAL_ERROR "${file}: ${count} entries opened but ${dated} closed with a date")
    endif()
    list(GET versions 0 version)
    list(GET dates 0 date)
    list(GET maintainers 0 maintainer)
    set(HUE_CHANGELOG_VERSION ${version} PARENT_SCOPE)
    set(HUE_RELEASE_DATE ${date} PARENT_SCOPE)
    set(HUE_RELEASE_VERSIONS ${versions} PARENT_SCOPE)
    set(HUE_RELEASE_DATES ${dates} PARENT_SCOPE)
    set(HUE_MAINTAINER "${maintainer}" PARENT_SCOPE)
endfunction()

# hue_gzip(FILE): FILE.gz beside FILE, made as Debian's packages want it: at
# the most compression, and without the name and time stamp that would make
# each build's copy differ.
function(hue_gzip file)
    find_program(GZIP gzip REQUIRED)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND ${GZIP} -9nkf ${file}
        DEPENDS ${file}
        VERBATIM)
endfunction()
