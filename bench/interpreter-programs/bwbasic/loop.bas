10 REM Counts the numbers up to ten million that three or five divides.
20 c = 0
30 FOR i = 1 TO 10000000
40 IF i MOD 3 = 0 OR i MOD 5 = 0 THEN c = c + 1
50 NEXT i
60 PRINT c
70 SYSTEM
