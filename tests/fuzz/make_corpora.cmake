# Writes the seed corpora of the fuzz targets from the shipped files (see CMakeLists.txt).
set(league ${OUT}/league)
set(demo ${OUT}/demo)
file(REMOVE_RECURSE ${OUT})
foreach(corpus dbf catalogue index key_script font csv week_load report_catalogue report_set
               franchise_totals settings update_marker league_lock)
  file(MAKE_DIRECTORY ${OUT}/${corpus})
endforeach()

function(run)
  execute_process(COMMAND ${BINARY} ${ARGN} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pennantry ${ARGN} failed (${rc})")
  endif()
endfunction()

# An installed league after its first start: data files, catalogue, indexes, settings, fonts.
run(--new-league ${league})
file(WRITE ${OUT}/first-start.keys "<F10>")
execute_process(COMMAND ${BINARY} --dir ${league} --keys ${OUT}/first-start.keys OUTPUT_QUIET)
file(GLOB data ${league}/*.DAT)
list(FILTER data EXCLUDE REGEX "(PNXFDATA|DEFINE)\\.DAT$")
file(COPY ${data} DESTINATION ${OUT}/dbf)
file(COPY ${league}/PNXFDATA.DAT DESTINATION ${OUT}/catalogue)
file(COPY ${league}/DEFINE.DAT DESTINATION ${OUT}/settings)
file(GLOB fonts ${league}/*.GFN)
file(COPY ${fonts} DESTINATION ${OUT}/font)
file(GLOB indexes ${league}/*.I[0-9][0-9])
file(COPY ${indexes} DESTINATION ${OUT}/index)

# Statistics files as an export gives them, and the week's statistics file an import writes.
file(WRITE ${OUT}/csv/batting.csv
     "Name,Tm,Lg,Pos,AVG,AB,1B,2B,3B,HR,GSL,SB,BB,RBI,R,E\r\n"
     "Al Ames,BOS,AL,OF,.300,4,1,0,0,1,0,1,0,2,1,0\r\n"
     "\"Brown, Bo\",NYY,AL,1B,.250,4,1,0,0,0,0,0,1,0,0,1\r\n")
file(WRITE ${OUT}/csv/pitching.csv
     "Player,Team,Pos,IP,SO,BB,SV,W,L,H,SHO,ERA,CG,ER,NH,GS\r\n"
     "\"Cole, Cy\",BOS,SP,6.2,7,2,0,1,0,5,0,2.70,0,2,0,1\r\n")
run(--dir ${league} --import-stats 3 ${OUT}/csv/batting.csv ${OUT}/csv/pitching.csv)
file(COPY ${league}/PNXPLAY.3 DESTINATION ${OUT}/week_load)

# A demo league's report catalogue and the totals cache of its first week (report 1 reads
# both, writing them first).
run(--demo ${demo})
run(--dir ${demo} --report 1 --output ${OUT}/report.txt)
file(COPY ${demo}/REPTINFO.DAT DESTINATION ${OUT}/report_catalogue)
file(COPY ${demo}/FRANINFO.1 DESTINATION ${OUT}/franchise_totals)

# Weekly report sets (ten bytes of report bits) and the update run's markers, of this program
# and of the one before (no flags).
string(ASCII 128 64 32 16 8 4 2 1 255 1 set)
file(WRITE ${OUT}/report_set/some "${set}")
string(ASCII 1 short)
file(WRITE ${OUT}/report_set/short "${short}")
file(WRITE ${OUT}/update_marker/flags "01 SCORE RPA  \r\n")
file(WRITE ${OUT}/update_marker/none "07 ADVANCE -   \r\n")
file(WRITE ${OUT}/update_marker/before "12 ARCHIVE     \r\n")
file(WRITE ${OUT}/league_lock/pid "12345\n")
file(WRITE ${OUT}/league_lock/empty "")

file(GLOB_RECURSE scripts ${SOURCE}/tests/*.keys ${SOURCE}/tests/*keys*.txt)
if(scripts)
  file(COPY ${scripts} DESTINATION ${OUT}/key_script)
endif()
file(WRITE ${OUT}/key_script/menus.txt "# a tour of the menus\n<F10>A<Enter><Dump><Esc>I<Enter><F1><Esc><Esc><Click:3,10><RClick><!Esc>x")
file(REMOVE_RECURSE ${league} ${demo})
file(REMOVE ${OUT}/first-start.keys ${OUT}/report.txt)
