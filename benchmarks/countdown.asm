; A countdown for the window's speed against simrun: four nested loops of DECFSZ and GOTO, about 134 million
; instructions, then SLEEP (KivoSim's caption then says "Asleep").
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, c3, c4
        endc
        org     0
        movlw   4
        movwf   c4
        clrf    c3
        clrf    c2
        clrf    c1
count   decfsz  c1,f
        goto    count
        decfsz  c2,f
        goto    count
        decfsz  c3,f
        goto    count
        decfsz  c4,f
        goto    count
        sleep
finish  goto    finish
        end
