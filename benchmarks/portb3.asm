; Port B changes every third cycle: the breadboard is solved after each change. It runs until stopped.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        org     0
        bsf     STATUS,RP0
        clrf    TRISB
        bcf     STATUS,RP0
loop    incf    PORTB,f
        goto    loop
        end
